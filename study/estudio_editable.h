#pragma once
// A study as the study window edits it: what its controls show, read from a study file and
// written back to one. A key the window has no control for, or whose value its control cannot
// hold, is kept as TOML text and written back as it was read; the study reader alone says
// whether the whole is a study (Comprobar).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "estudio.h"

struct t_busqueda_editable {
  std::string etiqueta;
  std::string algoritmo;
  // The run values; only those of `dadas` (study keys, in the order written) go into the file.
  t_opciones_ejecucion opciones;
  std::vector<std::string> dadas;
  std::optional<int> traza;  // its own `trace`, over the study's
  // Settings-file keys set by the search itself: key and value as TOML text ("0.1", "3").
  std::vector<std::pair<std::string, std::string>> ajustes;
  std::string otras;  // its other keys, as TOML text

  // The values written, key and value as the searches table shows them.
  std::vector<std::pair<std::string, std::string>> Valores() const;
  // `dadas` made the values of `opciones` that differ from the defaults and that the search
  // reads, in the table's order.
  void DarDiferentes();
};

struct t_semillas_editables {
  bool es_rango = true;
  t_rango_semillas rango{1, 10, 1};
  std::vector<std::int32_t> lista;

  // "1:10", "1:10:3" or "1, 5, 9", as the window's field holds them.
  std::string Texto() const;
  // The reverse; std::invalid_argument with the study reader's words.
  static t_semillas_editables DeTexto(const std::string& texto);
};

struct t_estudio_editable {
  std::vector<std::filesystem::path> mapas;  // absolute
  std::vector<t_busqueda_editable> busquedas;
  t_semillas_editables semillas;
  int traza = traza_estudio;  // of every search that does not set its own
  t_forma_referencia referencia{t_forma_referencia::t_tipo::conjunta, {}};
  std::string otras;  // the study's other keys and tables, as TOML text
  // `study run` and `study report` options, which the file does not hold.
  unsigned trabajos = 1;
  std::string baseline;  // empty: the best median hv_ratio of each map
  double alfa = 0.05;

  // The study file's text: maps relative to `fichero`'s folder. Throws ErrorEstudio when the
  // other keys are no TOML or repeat a key the window writes.
  std::string Texto(const std::filesystem::path& fichero) const;
  // The study reader's verdict on Texto(fichero), as if it were saved there: throws what the
  // reader throws (ErrorEstudio naming file, line and key; ErrorFichero).
  t_estudio Comprobar(const std::filesystem::path& fichero) const;
};

// A study file's text as the window edits it; throws ErrorEstudio on a TOML syntax error, in
// the reader's words. Values are not checked: Comprobar does that.
t_estudio_editable EstudioEditableDeTexto(const std::string& texto,
                                          const std::filesystem::path& fichero);
t_estudio_editable LeerEstudioEditable(const std::filesystem::path& fichero);
// Checks, then writes the file through the safe writer; returns the study as read back.
t_estudio GuardarEstudioEditable(const t_estudio_editable& estudio,
                                 const std::filesystem::path& fichero);
