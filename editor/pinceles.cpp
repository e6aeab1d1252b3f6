/*
 * Carries out the painting gestures in two steps: a virtual Pulsar or Arrastrar judges the gesture
 * by reading the board, and Escribir then records the cell change in the document. The gesture is
 * also returned to the caller, who learns from it of a refusal or of a template to stamp, as
 * nothing is stamped here.
 */
#include "pinceles.h"

t_gesto Pincel::PulsarEn(TDocumentoMapa& documento, std::int32_t fila, std::int32_t columna,
                         const t_herramienta& herramienta) const {
  // Closing the previous stroke first keeps this press out of that edit. It happens even when the
  // press is then refused.
  documento.CerrarTrazo();
  const t_gesto gesto = Pulsar(documento.Tablero(), fila, columna);
  Escribir(documento, gesto, fila, columna, herramienta);
  return gesto;
}

t_gesto Pincel::ArrastrarEn(TDocumentoMapa& documento, std::int32_t fila, std::int32_t columna,
                            const t_herramienta& herramienta) const {
  const t_gesto gesto = Arrastrar(documento.Tablero(), fila, columna);
  Escribir(documento, gesto, fila, columna, herramienta);
  return gesto;
}

void Pincel::Escribir(TDocumentoMapa& documento, const t_gesto& gesto, std::int32_t fila,
                      std::int32_t columna, const t_herramienta& herramienta) {
  // Refusals built from a text alone leave pintar false as well, so either test stops them.
  if (!gesto.rechazo.empty() || !gesto.pintar) return;
  documento.Editar({CambioHerramienta(documento.Tablero(), fila, columna, herramienta)}, true);
}

t_gesto PincelLibre::Pulsar(const t_tablero&, std::int32_t, std::int32_t) const {
  return {{}, true, false};
}

t_gesto PincelLibre::Arrastrar(const t_tablero&, std::int32_t, std::int32_t) const {
  return {{}, true, false};
}

// Only the press asks for the template; the drag is inherited from PincelLibre and paints the
// enemy alone.
t_gesto PincelConPlantilla::Pulsar(const t_tablero&, std::int32_t, std::int32_t) const {
  return {{}, true, true};
}

t_gesto PincelUnico::Pulsar(const t_tablero& mapa, std::int32_t fila, std::int32_t columna) const {
  // x is the column and y the row, hence the crossed order of the test below.
  const auto celda = BuscarCelda(mapa, letra_);
  if (celda && (celda->x != columna || celda->y != fila))
    return {letra_ == 'O' ? "There is an Origin cell yet" : "There is a Destination cell yet"};
  return {{}, true, false};
}

t_gesto PincelUnico::Arrastrar(const t_tablero& mapa, std::int32_t, std::int32_t) const {
  // The position is not looked at, so a drag is refused even over the cell that holds the letter.
  if (BuscarCelda(mapa, letra_))
    return {letra_ == 'O' ? "There is an Origin cell yet" : "There is an Target cell yet"};
  return {{}, true, false};
}

const Pincel& PincelDe(const t_herramienta& herramienta, bool marcar_zona) {
  // The brushes are constant and shared by all calls, and being static they outlive the references
  // returned.
  static const PincelLibre libre;
  static const PincelConPlantilla con_plantilla;
  static const PincelUnico origen('O');
  static const PincelUnico destino('D');
  switch (herramienta.contenido) {
    case contenido_origen: return origen;
    case contenido_destino: return destino;
    case contenido_enemigo: return marcar_zona ? static_cast<const Pincel&>(con_plantilla) : libre;
    default: return libre;
  }
}
