#pragma once
// The map's painting tools: what a press and a drag over a board cell do with the current
// tool, decided without a widget. The window finds the cell under the pointer and hands it to
// the tool, which answers and writes the document; one press and the drag that follows it are
// one edit.

#include <cstdint>
#include <string>

#include "documento_mapa.h"
#include "editor_modelo.h"
#include "simulador.h"

// The answer of a tool to a press or a drag over a board cell.
struct t_gesto {
  std::string rechazo;    // a refusal to show; nothing is painted
  bool pintar = false;    // the tool goes into the cell
  bool estampar = false;  // and the template around it
};

class Pincel {
 public:
  virtual ~Pincel() = default;
  virtual t_gesto Pulsar(const t_tablero& mapa, std::int32_t fila, std::int32_t columna) const = 0;
  virtual t_gesto Arrastrar(const t_tablero& mapa, std::int32_t fila,
                            std::int32_t columna) const = 0;

  // The press or the drag carried out: unless refused, the tool is written into the
  // document's cell as a step of the stroke under way (a press starts one).
  t_gesto PulsarEn(TDocumentoMapa& documento, std::int32_t fila, std::int32_t columna,
                   const t_herramienta& herramienta) const;
  t_gesto ArrastrarEn(TDocumentoMapa& documento, std::int32_t fila, std::int32_t columna,
                      const t_herramienta& herramienta) const;

 private:
  static void Escribir(TDocumentoMapa& documento, const t_gesto& gesto, std::int32_t fila,
                       std::int32_t columna, const t_herramienta& herramienta);
};

// Terrain, heights, lethality, enemies: every cell the pointer crosses.
class PincelLibre : public Pincel {
 public:
  t_gesto Pulsar(const t_tablero&, std::int32_t, std::int32_t) const override;
  t_gesto Arrastrar(const t_tablero&, std::int32_t, std::int32_t) const override;
};

// An enemy placed by a press brings its attack zone; a drag places enemies alone.
class PincelConPlantilla : public PincelLibre {
 public:
  t_gesto Pulsar(const t_tablero&, std::int32_t, std::int32_t) const override;
};

// The origin ('O') or the target ('D'): one on the board. A press may paint the cell that
// holds it again; a drag paints nothing once there is one.
class PincelUnico : public Pincel {
 public:
  explicit PincelUnico(char letra) : letra_(letra) {}
  t_gesto Pulsar(const t_tablero& mapa, std::int32_t fila, std::int32_t columna) const override;
  t_gesto Arrastrar(const t_tablero& mapa, std::int32_t fila, std::int32_t columna) const override;

 private:
  char letra_;
};

// The tool of the current choice; `marcar_zona`: "Mark Attacking Area" is checked.
const Pincel& PincelDe(const t_herramienta& herramienta, bool marcar_zona);
