#pragma once
// What a concern of the editor window sees of the window: the map document and its size and
// file, the settings, the hex view it draws on, the dialogs layer, and the services the
// window passes on from one concern to another: the drawing's (the board drawn again, the
// roles on top, whether the image is shown), the history's (recording an edit with its
// picture, the board's cells for it), and the map lifecycle's (loading, saving through the
// file dialog, the board taking the image's grid). The concerns (templates, analysis, events,
// batch tools, solutions, history, drawing, live front) each hold their own state and reach
// the rest of the window only through here.

#include <QPoint>
#include <QString>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "configuracion.h"
#include "dialogos.h"
#include "documento_mapa.h"
#include "hexmap.h"

class QWidget;

class TEntornoVentana {
 public:
  virtual ~TEntornoVentana() = default;

  // The board under edit, its size and the file it was last loaded from or saved to.
  virtual TDocumentoMapa& DocumentoEditado() = 0;
  virtual const t_tablero& Mapa() const = 0;
  virtual std::int32_t FilasMapa() const = 0;
  virtual std::int32_t ColumnasMapa() const = 0;
  virtual const std::string& FicheroMapa() const = 0;
  virtual const t_configuracion& Configuracion() const = 0;

  // The window itself, as the parent of controls and dialogs.
  virtual QWidget& Ventana() = 0;
  virtual THexMap& Vista() = 0;
  virtual Dialogos& Cuadros() = 0;
  // A file's error shown in an error box.
  virtual void Fallo(const std::exception& error) = 0;

  // Whether the background image is shown under the grid.
  virtual bool VerImagen() const = 0;
  // The plain map drawn again from the board (leaving the image view).
  virtual void RedibujarCeldas() = 0;
  // The origin, target and enemy cells drawn again, their thick outlines on top.
  virtual void DibujarRoles() = 0;
  // The bare grid and every cell drawn again, the image view kept: for a picture the history
  // cannot put back.
  virtual void DibujarMapaLimpio() = 0;
  virtual bool CargarMapa(const QString& fichero) = 0;
  // Changes not saved yet.
  virtual bool MapaCambiado() const = 0;
  // "Save Map": the file chosen in the save dialog, then saved. False on cancel or failure.
  virtual bool GuardarMapaElegido() = 0;
  // The board takes the size of the grid the hex view now has (the image view lays its own):
  // cells that still fit stay, the new ones are empty, and the history is emptied.
  virtual void TomarRejillaDeVista() = 0;

  // Writes `cambios` into the document, `dibujar` drawing them only inside `celdas` (control
  // cells), whose picture the history keeps before and after; en_trazo and `estado` as the
  // document's Editar takes them.
  virtual void Registrar(const t_cambios& cambios, const std::vector<QPoint>& celdas,
                         const std::function<void()>& dibujar, bool en_trazo,
                         const std::function<void(t_sentido)>& estado = {}) = 0;
  // The cells of the board as control cells, all of them or those of the roles.
  virtual std::vector<QPoint> TodasLasCeldas() const = 0;
  virtual std::vector<QPoint> CeldasDeRol() const = 0;
};
