#pragma once
// The events replay panel of the editor window: loading an events file and stepping the board
// through its events, each step one edit whose undo puts the panel back on the event it showed.

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdint>
#include <functional>
#include <vector>

#include "entorno_ventana.h"
#include "eventos.h"

// The panel's controls, members of the window by these names.
struct t_controles_eventos {
  QFrame* PanelDinamismo;
  QPushButton* btnCargarEventos;
  QPushButton* btnDInicio;
  QPushButton* btnDRetroceder;
  QPushButton* btnDAvanzar;
  QPushButton* btnDFin;
  QLineEdit* edNumEvento;
  QLineEdit* edITEvento;
  QLineEdit* edAccionEvento;
  QLabel* lblAccionEvento;
  QLineEdit* edXactEvento;
  QLineEdit* edYactEvento;
  QLineEdit* edXsigEvento;
  QLineEdit* edYsigEvento;
};

class TEventosVentana {
 public:
  // Makes the panel's controls into `controles`, in the window.
  TEventosVentana(TEntornoVentana& entorno, t_controles_eventos& controles);

  // "Events": the file chosen in the open dialog, then loaded.
  void ElegirEventos();
  // Reads an events file and puts the panel on the initial map without touching the board; a
  // file that cannot be read shows an error box and the previous events stay.
  bool CargarEventos(const QString& fichero);
  // "|<": the panel on the initial map, which is loaded again from its file.
  void Reiniciar();
  // "<<", ">>" or ">|": the board's changes are one edit, and its undo puts the panel back on
  // the event it showed.
  using t_paso_de_eventos =
      std::function<t_paso_eventos(t_tablero&, const t_lista_eventos&, std::int32_t&)>;
  void DarPaso(const t_paso_de_eventos& dar);

  const t_lista_eventos& ListaEventos() const { return lista_eventos_; }
  std::int32_t EventoActual() const { return evento_actual_; }

 private:
  void MostrarEvento(std::int32_t indice);
  std::vector<QString> Textos() const;
  void PonerTextos(const std::vector<QString>& textos);

  TEntornoVentana& entorno_;
  t_controles_eventos& c_;
  t_lista_eventos lista_eventos_;
  std::int32_t evento_actual_ = -1;  // the last event applied; -1: the initial map
};
