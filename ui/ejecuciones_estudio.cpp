// The editor's side of "Show a run": a study's runs of one map and label in the solutions
// viewer and the plot.
#include <system_error>

#include "informe_leido.h"
#include "principal.h"

namespace {

namespace fs = std::filesystem;

bool MismoFichero(const fs::path& a, const std::string& b) {
  std::error_code error;
  return !b.empty() && fs::equivalent(a, b, error);
}

}  // namespace

bool TfrmMapaGORV::MostrarEjecucionesEstudio(const fs::path& carpeta_estudio, const QString& mapa,
                                             const QString& etiqueta) {
  t_ejecuciones_etiqueta ejecuciones;
  try {
    ejecuciones =
        EjecucionesDeEtiqueta(carpeta_estudio, mapa.toStdString(), etiqueta.toStdString());
  } catch (const std::exception& error) {
    Fallo(error);
    return false;
  }
  if (ejecuciones.soluciones.empty()) {
    dialogos.Error("No run of " + etiqueta + " on " + mapa +
                   " has a solutions file among the runs the report judged.");
    return false;
  }
  // The runs' solutions are checked against the map they were made on: the study's file when
  // the study beside its folder names it, else the editor's map if it has the runs' map name.
  if (ejecuciones.fichero_mapa) {
    if (!MismoFichero(*ejecuciones.fichero_mapa, FicheroMapa())) {
      if (!historia_->ConservarCambios()) return false;
      if (!CargarMapa(QString::fromStdString(ejecuciones.fichero_mapa->string()))) return false;
    }
  } else if (FicheroMapa().empty() || NombreMapa(FicheroMapa()) != mapa.toStdString()) {
    dialogos.Error("Load the map " + mapa + " first: the study's file, which names it, is not "
                   "beside " + QString::fromStdString(carpeta_estudio.string()) + ".");
    return false;
  }
  if (!CargarSoluciones(QString::fromStdString(ejecuciones.soluciones[0].string()))) return false;
  // Every run's file is "<map>.sol": the legend names each by its label and seed.
  const auto nombre = [&](const fs::path& soluciones) {
    return etiqueta + " " + QString::fromStdString(soluciones.parent_path().filename().string());
  };
  btnGraficoClick();
  frmFrente->grafico->PonerNombreSoluciones(nombre(ejecuciones.soluciones[0]));
  // This label's runs alone are laid over its first.
  frmFrente->PonerComparados({});
  QStringList otras, nombres;
  for (std::size_t k = 1; k < ejecuciones.soluciones.size(); ++k) {
    otras << QString::fromStdString(ejecuciones.soluciones[k].string());
    nombres << nombre(ejecuciones.soluciones[k]);
  }
  soluciones_->AnadirFicheros(otras, nombres);
  return true;
}
