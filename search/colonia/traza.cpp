/*
 * Gathers the trace as text in memory, a row per call, and writes it out whole when asked.
 */
#include "traza.h"

#include "fichero_seguro.h"
#include "texto.h"

void t_traza::Anotar(std::int32_t iteracion, double ff, double fs, t_etapa_traza etapa) {
  filas += std::to_string(iteracion) + "," + TextoExacto(ff) + "," + TextoExacto(fs) + "," +
           Texto(etapa) + "\n";
}

std::filesystem::path FicheroTraza(const std::filesystem::path& fichero_soluciones) {
  // A bare file name has an empty parent path, giving plain "trace.csv".
  return fichero_soluciones.parent_path() / "trace.csv";
}

void GuardarTraza(const t_traza& traza, const std::filesystem::path& fichero_soluciones) {
  if (traza.cada > 0) GuardarFichero(FicheroTraza(fichero_soluciones), traza.filas);
}
