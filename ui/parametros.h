#pragma once
// TfmrParametrosGORV: the parameters window. It gathers a search's parameters and starts one
// of the six searches, alone or over a series of seeds, over the map file the editor saved.

#include <QDialog>
#include <QString>
#include <cstdint>

#include "configuracion.h"
#include "dialogos.h"
#include "estado_gorv.h"

// The search entries the window calls; tests put recording fakes in their place.
using t_entrada_busqueda = t_resultado_busqueda (*)(const t_parametros_gorv&,
                                                    const t_configuracion&, MessageSink&,
                                                    ReportSink*);
struct t_entradas_busqueda {
  t_entrada_busqueda gorv;
  t_entrada_busqueda gorv4;
  t_entrada_busqueda mono;
  t_entrada_busqueda moacs;
  t_entrada_busqueda biant;
  t_entrada_busqueda greedy;
};
// The real searches.
t_entradas_busqueda EntradasDeBusqueda();

class TfmrParametrosGORV : public QDialog {
  Q_OBJECT

 public:
  TfmrParametrosGORV(Dialogos& dialogos, const t_configuracion& configuracion,
                     const t_entradas_busqueda& entradas = EntradasDeBusqueda(),
                     QWidget* parent = nullptr);

  // Set by the opener before the window is shown.
  QString FicheroMapa;
  bool HayEnemigos = false;

  // Read by the opener after the window closes: the solutions file the last run wrote, and
  // what that run returned (0 when it saved nothing).
  QString FicheroSoluciones;
  std::int32_t ResultadoEjecucion = 0;
};
