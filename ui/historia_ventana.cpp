/*
 * Connects the editor window's undo and redo buttons to the document's history and tracks whether
 * the map has unsaved changes. An edit goes through Registrar, which prepares its picture and then
 * changes the document; the document's history notice updates the buttons and tells the follower.
 * The unsaved state joins the document's own saved mark with a flag that outlives an emptied
 * history.
 */
#include "historia_ventana.h"

#include <QWidget>

#include "colocar.h"

namespace {

constexpr const char* pregunta_cambios = "The map has changes that are not saved. Save them?";

}  // namespace

THistoriaVentana::THistoriaVentana(TEntornoVentana& entorno, t_controles_historia& controles)
    : entorno_(entorno),
      c_(controles),
      dibujada_(entorno.DocumentoEditado(), entorno.Vista(),
                [&entorno] { entorno.DibujarMapaLimpio(); }) {
  QWidget* ventana = &entorno_.Ventana();
  c_.btnDeshacer = Colocar(new QPushButton("&Undo", ventana), 4, 574, 94, 26,
                           "Undo the last edit of the map (Ctrl+Z)");
  c_.btnRehacer = Colocar(new QPushButton("&Redo", ventana), 102, 574, 94, 26,
                          "Redo the edit last undone (Ctrl+Shift+Z or Ctrl+Y)");
  c_.btnDeshacer->setEnabled(false);
  c_.btnRehacer->setEnabled(false);
  TDocumentoMapa& documento = entorno_.DocumentoEditado();
  documento.AlCambiarHistoria([this, &documento] {
    c_.btnDeshacer->setEnabled(documento.PuedeDeshacer());
    c_.btnRehacer->setEnabled(documento.PuedeRehacer());
    AvisarGuardado();
  });
}

void THistoriaVentana::Deshacer() {
  entorno_.DocumentoEditado().Deshacer();
}

void THistoriaVentana::Rehacer() {
  entorno_.DocumentoEditado().Rehacer();
}

void THistoriaVentana::Registrar(const t_cambios& cambios, const std::vector<QPoint>& celdas,
                                 const std::function<void()>& dibujar, bool en_trazo,
                                 const std::function<void(t_sentido)>& estado) {
  // The picture has to be prepared first, because the document's notices during the edit use these
  // cells and this drawing.
  dibujada_.Preparar(celdas, dibujar);
  entorno_.DocumentoEditado().Editar(cambios, en_trazo, estado);
}

void THistoriaVentana::Preparar(std::vector<QPoint> celdas, std::function<void()> dibujar) {
  dibujada_.Preparar(std::move(celdas), std::move(dibujar));
}

void THistoriaVentana::Olvidar() {
  dibujada_.Olvidar();
}

bool THistoriaVentana::MapaCambiado() const {
  return !entorno_.DocumentoEditado().Guardado() || cambios_sin_historia_;
}

void THistoriaVentana::Nueva() {
  entorno_.DocumentoEditado().VaciarHistoria();
  cambios_sin_historia_ = false;
  AvisarGuardado();
}

void THistoriaVentana::TrasRedimensionar() {
  // Read before Nueva, which clears the flag and empties the history. The follower is told again
  // afterwards because Nueva's own notice went out before the flag was restored.
  const bool cambiado = MapaCambiado();
  Nueva();
  cambios_sin_historia_ = cambiado;
  AvisarGuardado();
}

void THistoriaVentana::Guardado() {
  TDocumentoMapa& documento = entorno_.DocumentoEditado();
  documento.MarcarGuardado();
  cambios_sin_historia_ = false;
  documento.CerrarTrazo();
  AvisarGuardado();
}

bool THistoriaVentana::ConservarCambios() {
  if (!MapaCambiado()) return true;
  switch (entorno_.Cuadros().PreguntarGuardar(pregunta_cambios)) {
    // The answer is the save's own result, so a save that fails stops the caller just as
    // cancelling does.
    case Dialogos::Respuesta::guardar: return entorno_.GuardarMapaElegido();
    case Dialogos::Respuesta::descartar: return true;
    case Dialogos::Respuesta::cancelar: return false;
  }
  return false;
}

std::vector<QPoint> THistoriaVentana::TodasLasCeldas() const {
  std::vector<QPoint> celdas;
  // Control cells count from 1 with the column first: 2 rows of 3 columns give (1,1), (2,1),
  // (3,1), (1,2), (2,2), (3,2). A board with no rows or columns gives an empty list.
  for (std::int32_t fila = 0; fila < entorno_.FilasMapa(); ++fila)
    for (std::int32_t columna = 0; columna < entorno_.ColumnasMapa(); ++columna)
      celdas.emplace_back(columna + 1, fila + 1);
  return celdas;
}

std::vector<QPoint> THistoriaVentana::CeldasDeRol() const {
  std::vector<QPoint> celdas;
  // The position comes from the cell's own x and y, not from its place in the loops.
  for (const auto& fila : entorno_.Mapa())
    for (const t_celda& celda : fila)
      if (EsCeldaDeRol(celda)) celdas.emplace_back(celda.x + 1, celda.y + 1);
  return celdas;
}
