/*
 * Makes a study's report: tables, CSV files, pictures and the HTML page that shows them.
 * InformarEstudio judges and summarises the runs, hands each map's figures to the drawing
 * callback, and collects the resulting files in one ConjuntoFicheros. The page comes last of these
 * because it needs the names of the pictures drawn. Colocar then puts the collected files in
 * place, and figures left from an earlier report are removed only after that. The page is built
 * from small functions that return pieces of HTML, with the study's own texts passed through Html.
 */
#include "informe_estudio.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "errores.h"
#include "fichero_seguro.h"
#include "texto.h"
#include "version_commit.h"

namespace {

// Written straight into the page's style element, so the layout needs no separate file beside
// index.html.
const char* const estilo =
    "body{font-family:'Liberation Sans',Arial,sans-serif;margin:2em auto;max-width:1100px;"
    "color:#222;line-height:1.4}"
    "table{border-collapse:collapse;margin:1em 0}"
    "th,td{border-bottom:1px solid #ccc;padding:.3em .7em;text-align:right;white-space:nowrap}"
    "th:first-child,td:first-child{text-align:left}"
    "tr.baseline td{font-style:italic}"
    // Two pictures a row, each half the page at most; one a row on a narrow screen.
    ".figures{display:grid;grid-template-columns:repeat(2,minmax(0,1fr));gap:1em;margin:1em 0}"
    "@media (max-width:800px){.figures{grid-template-columns:1fr}}"
    "figure{margin:0}"
    "figure img{display:block;width:100%;height:auto;border:1px solid #ddd}"
    "figcaption{font-size:.9em;color:#555}"
    ".note{color:#555}"
    ".warning{font-weight:bold;color:#a40000;border-left:4px solid #a40000;padding-left:.6em}";

// What the names of the report's own files in plots/ begin with.
const char* const prefijo_paralelas = "parallel4-";
// QuitarFigurasViejas deletes by these prefixes. A new kind of picture needs its prefix here, or
// its outdated files stay in plots/, and a caption of its own in Pie.
const char* const prefijos_figuras[] = {"attainment-", "hv-",        "convergence-",
                                        "eafdiff-",    "cd-",        prefijo_paralelas};

// Picks the caption by how the name begins; rfind with position 0 can match only at the start, so
// a map whose name contains "hv-" further on does not mislead it. The last return has no test: a
// name with none of the prefixes above it gets the convergence caption.
const char* Pie(const std::string& nombre) {
  if (nombre.rfind("attainment-", 0) == 0)
    return "Median attainment surface of each label; the baseline's best and worst surfaces "
           "shaded; the exact front's points.";
  if (nombre.rfind(prefijo_paralelas, 0) == 0)
    return "The four objectives on parallel axes, lower better on each: the reference set's "
           "points in grey, each label's run of median hypervolume ratio in its colour.";
  if (nombre.rfind("eafdiff-", 0) == 0)
    return "Where the label (left) or the baseline (right) attains the points in a greater "
           "fraction of its runs, shaded by the difference; the best and worst surfaces of all "
           "their runs and each one's median as lines.";
  if (nombre.rfind("cd-", 0) == 0)
    return "Average rank of each label over the maps (1 = best, on the left); labels joined "
           "by a bar differ by less than Nemenyi's critical difference (CD).";
  if (nombre.rfind("hv-", 0) == 0)
    return "Hypervolume ratio of the runs per label, with the marks against the baseline.";
  return "Median hypervolume ratio of the archive over the iterations, with its "
         "interquartile band.";
}

// Takes a picture's name without extension. The page shows the PNG and links to the SVG and the
// PDF, so the drawing callback has to supply all three under that name. The paths are relative,
// which works because index.html lies beside plots/.
std::string Figura(const std::string& nombre) {
  const std::string base = "plots/" + Html(nombre);
  return "<figure><a href=\"" + base + ".svg\"><img src=\"" + base + ".png\" alt=\"" +
         Html(nombre) + "\"></a><figcaption>" + Pie(nombre) + " <a href=\"" + base +
         ".svg\">SVG</a> <a href=\"" + base + ".pdf\">PDF</a></figcaption></figure>\n";
}

std::string Milisegundos(double ms) {
  return std::isnan(ms) ? std::string("time not recorded") : "computed in " + FormatoGeneral(ms, 3) + " ms";
}

// The point every hv_ratio of the front's runs (and its convergence) is measured from, and how
// it was chosen.
std::string PuntoReferencia(const t_frente_informado& f) {
  using t_tipo = t_forma_referencia::t_tipo;
  // Cabecera compares these texts to decide whether two fronts share a reference point. Points
  // that print alike with the same origin therefore count as equal, and a change to the wording
  // here also changes what is grouped there.
  return "ff " + FormatoGeneral(f.referencia.ff, 7) + ", fs " +
         FormatoGeneral(f.referencia.fs, 7) +
         (f.forma == t_tipo::conjunta ? " (\"union\": 1.1 x the worst costs of the exact front "
                                        "and of every run's possible solutions)"
          : f.forma == t_tipo::exacta ? " (\"exact\": 1.1 x the exact front's worst costs)"
                                      : " (given by the study)");
}

std::string TextoReferencia(const t_frente_informado& f) {
  return " Hypervolume reference point: " + PuntoReferencia(f) + ".";
}

// The head of the page: the reference points, one for the study when all agree, else one per
// map (per front, naming its labels, where a map's fronts differ); what made the runs and the
// page.
std::string Cabecera(const t_estudio& estudio, const t_resultados_estudio& resultados,
                     const t_sumario& sumario) {
  std::vector<const t_frente_informado*> frentes;
  // A front with a motivo was not obtained, so it has no reference point to report. The pointers
  // refer into resultados, which outlives this call.
  for (const t_frente_informado& f : resultados.frentes)
    if (f.motivo.empty()) frentes.push_back(&f);
  const auto iguales = [](const std::vector<const t_frente_informado*>& v) {
    // On an empty list all_of returns true without calling the test, so v.front() is not reached.
    // The loop over the maps below relies on this for a map that has no usable front.
    return std::all_of(v.begin(), v.end(), [&](const t_frente_informado* f) {
      return PuntoReferencia(*f) == PuntoReferencia(*v.front());
    });
  };
  std::string texto = "<div class=\"head\">\n";
  if (!frentes.empty() && iguales(frentes)) {
    texto += "<p>Hypervolume reference point: " + Html(PuntoReferencia(*frentes.front())) + ".</p>\n";
  } else if (!frentes.empty()) {
    texto += "<p>Hypervolume reference points:</p>\n<ul>\n";
    for (std::size_t m = 0; m < estudio.mapas.size(); ++m) {
      std::vector<const t_frente_informado*> del_mapa;
      for (const t_frente_informado* f : frentes)
        if (f->mapa == m) del_mapa.push_back(f);
      const bool varios = !iguales(del_mapa);
      // Fronts that agree need a single line without labels. When they differ, each keeps its line
      // and names the labels of its group: a front used by A and B is listed as the map's name
      // followed by "(A, B)".
      if (!varios && del_mapa.size() > 1) del_mapa.resize(1);
      for (const t_frente_informado* f : del_mapa) {
        std::string etiquetas;
        for (std::size_t b = 0; varios && b < estudio.busquedas.size(); ++b)
          if (GrupoDeFrente(estudio, b) == f->grupo)
            etiquetas += (etiquetas.empty() ? " (" : ", ") + estudio.busquedas[b].etiqueta;
        texto += "<li>" + Html(NombreMapa(estudio.mapas[m]) + (varios ? etiquetas + ")" : "")) +
                 ": " + Html(PuntoReferencia(*f)) + "</li>\n";
      }
    }
    texto += "</ul>\n";
  }
  const std::string programas = ProgramasSumario(sumario);
  // The version and commit are joined to the text around them at compile time, so both macros must
  // be string literals.
  texto += "<p>" + (programas.empty() ? "" : Html(programas) + " ") +
           "This page was made by version " GORV_VERSION " (commit " GORV_COMMIT ").</p>\n";
  return texto + "</div>\n";
}

// The four objectives' part of the page.
std::string SeccionCuatroObjetivos(const t_estudio& estudio, const t_sumario& sumario,
                                   const t_cuatro_objetivos& cuatro,
                                   const std::vector<std::vector<std::string>>& imagenes) {
  std::string texto = "<h2>Four objectives</h2>\n<p class=\"note\">" +
                      Html(NotaCuatroObjetivos()) + "</p>\n<p class=\"note\">" +
                      Html(ExplicacionSumario(sumario, false)) + "</p>\n";
  for (std::size_t m = 0; m < estudio.mapas.size(); ++m) {
    // These are the same table functions as for two objectives, given the four-objective summary
    // instead. The headings add "four objectives" because the titles the tables bring are not
    // changed for this section.
    const t_tabla tabla = TablaMapa(estudio, sumario, m);
    texto += "<h3>" + Html(tabla.titulo) + ", four objectives</h3>\n" + TablaHtml(tabla);
    if (const std::optional<t_tabla> pares = TablaPares(estudio, sumario, m))
      texto += "<h4>" + Html(pares->titulo) + ", four objectives</h4>\n<p class=\"note\">" +
               Html(pares->nota) + "</p>\n" + TablaHtml(*pares);
    for (const t_referencia_mapa4& r : cuatro.referencias)
      if (r.mapa == m)
        texto += "<p>Reference set <code>reference4/" + Html(r.fichero.filename().string()) +
                 "</code>: " + std::to_string(r.conjunto.puntos.size()) + " points.</p>\n";
    // The list of pictures may be shorter than the list of maps, in which case the map has none.
    // The conditional yields a temporary vector, which the loop keeps alive until it ends. Only
    // the parallel-axes pictures are taken here; PaginaEstudio puts the others under the
    // two-objective tables.
    for (const std::string& nombre : imagenes.size() > m ? imagenes[m] : std::vector<std::string>{})
      if (nombre.rfind(prefijo_paralelas, 0) == 0)
        texto += "<div class=\"figures\">\n" + Figura(nombre) + "</div>\n";
  }
  if (const std::optional<t_tabla> friedman = TablaFriedman(estudio, sumario))
    texto += "<h3>" + Html(friedman->titulo) + ", four objectives</h3>\n<p>" +
             Html(friedman->nota) + "</p>\n" + TablaHtml(*friedman);
  return texto;
}

}  // namespace

std::string PaginaEstudio(const t_estudio& estudio, const t_resultados_estudio& resultados,
                          const t_sumario& sumario,
                          const std::vector<std::vector<std::string>>& imagenes,
                          const std::vector<std::string>& imagenes_estudio,
                          const t_sumario* sumario4, const t_cuatro_objetivos* cuatro) {
  std::string texto = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                      "<title>Study " + Html(estudio.nombre) + "</title>\n<style>" + estilo +
                      "</style>\n</head>\n<body>\n<h1>Study " + Html(estudio.nombre) + "</h1>\n";
  // The warning about an incomplete study goes before the numbers, so that nobody reads the tables
  // without having seen it.
  if (const std::string aviso = AvisoIncompleto(sumario); !aviso.empty())
    texto += "<p class=\"warning\">" + Html(aviso) + "</p>\n";
  texto += Cabecera(estudio, resultados, sumario);
  texto += "<p class=\"note\">" + Html(ExplicacionSumario(sumario, false)) + "</p>\n";
  for (std::size_t m = 0; m < estudio.mapas.size(); ++m) {
    const t_tabla tabla = TablaMapa(estudio, sumario, m);
    texto += "<h2>" + Html(tabla.titulo) + "</h2>\n" + TablaHtml(tabla);
    if (const std::optional<t_tabla> pares = TablaPares(estudio, sumario, m))
      texto += "<h3>" + Html(pares->titulo) + "</h3>\n<p class=\"note\">" + Html(pares->nota) +
               "</p>\n" + TablaHtml(*pares);
    for (const t_frente_informado& frente : resultados.frentes) {
      if (frente.mapa != m) continue;
      texto += "<p>Exact front <code>" + Html(frente.fichero.filename().string()) + "</code>: ";
      // A motivo takes the place of the number of points and the time, and the reference point is
      // then left out as well.
      texto += frente.motivo.empty() ? std::to_string(frente.exacto.size()) + " points, " +
                                           Milisegundos(frente.milisegundos) + "."
                                     : "none: " + Html(frente.motivo);
      if (frente.motivo.empty()) texto += Html(TextoReferencia(frente));
      texto += "</p>\n";
    }
    // The pictures are gathered first so that a map without any does not leave an empty grid on
    // the page. The list of missing runs below is built in the same way.
    std::string figuras;
    for (const std::string& nombre : imagenes.size() > m ? imagenes[m] : std::vector<std::string>{})
      if (nombre.rfind(prefijo_paralelas, 0) != 0) figuras += Figura(nombre);
    if (!figuras.empty()) texto += "<div class=\"figures\">\n" + figuras + "</div>\n";
    std::string faltan;
    for (const t_ejecucion_faltante& e : resultados.faltan)
      if (e.mapa == m)
        faltan += "<li>" + Html(estudio.busquedas[e.busqueda].etiqueta) + " seed " +
                  std::to_string(e.semilla) + " (job " + std::to_string(e.indice) + "): " +
                  Html(e.motivo) + "</li>\n";
    if (!faltan.empty())
      texto += "<p>Runs left out (missing or stale):</p>\n<ul>\n" + faltan + "</ul>\n";
  }
  if (const std::optional<t_tabla> friedman = TablaFriedman(estudio, sumario))
    texto += "<h2>" + Html(friedman->titulo) + "</h2>\n<p>" + Html(friedman->nota) + "</p>\n" +
             TablaHtml(*friedman);
  for (const std::string& nombre : imagenes_estudio) texto += Figura(nombre);
  // The section needs both the summary and the reference sets. Without them the page ends after
  // the two-objective part, and parallel-axes pictures would not be shown at all.
  if (sumario4 != nullptr && cuatro != nullptr)
    texto += SeccionCuatroObjetivos(estudio, *sumario4, *cuatro, imagenes);
  return texto + "</body>\n</html>\n";
}

namespace {

// The pictures and numbers of an earlier report that this one did not make again (of a map since
// taken out, of differences with another baseline) would pass for this report's.
void QuitarFigurasViejas(const std::filesystem::path& plots,
                         const std::vector<std::string>& escritos) {
  // Clearing up must not spoil a report that is already in place: with the error code, a folder
  // that cannot be opened gives an empty loop, and a file that cannot be removed is passed over.
  std::error_code error;
  for (const std::filesystem::directory_entry& entrada :
       std::filesystem::directory_iterator(plots, error)) {
    const std::string nombre = entrada.path().filename().string();
    const std::string extension = entrada.path().extension().string();
    // Both the prefix and the extension have to fit, so that other files somebody keeps in plots/,
    // such as notes.txt or my-plot.png, are left alone.
    const bool figura =
        std::any_of(std::begin(prefijos_figuras), std::end(prefijos_figuras),
                    [&](const char* prefijo) { return nombre.rfind(prefijo, 0) == 0; }) &&
        (extension == ".csv" || extension == ".svg" || extension == ".png" || extension == ".pdf");
    // is_regular_file follows links, so a symbolic link has to be ruled out by its own test.
    if (figura && !entrada.is_symlink(error) && entrada.is_regular_file(error) &&
        std::find(escritos.begin(), escritos.end(), nombre) == escritos.end())
      std::filesystem::remove(entrada.path(), error);
  }
}

}  // namespace

t_informe InformarEstudio(const t_plan_estudio& plan, const std::optional<std::string>& baseline,
                          double alfa, const t_dibujante& dibujar, std::ostream& salida,
                          const t_dibujante_sumario& dibujar_sumario) {
  const t_estudio& estudio = plan.estudio;
  std::optional<std::size_t> linea_base;
  if (baseline) {
    std::string etiquetas;
    // The loop runs on after a match because it also gathers the labels for the error message.
    for (std::size_t b = 0; b < estudio.busquedas.size(); ++b) {
      if (estudio.busquedas[b].etiqueta == *baseline) linea_base = b;
      etiquetas += (b ? ", " : "") + estudio.busquedas[b].etiqueta;
    }
    if (!linea_base)
      throw std::invalid_argument("--baseline '" + *baseline +
                                  "' is not a label of the study (" + etiquetas + ")");
  }
  // Written as a negation so that NaN is refused too: each comparison with it is false.
  if (!(alfa > 0.0 && alfa < 1.0))
    throw std::invalid_argument("--alpha must lie between 0 and 1, not " + FormatoGeneral(alfa));
  // The baseline and alfa are checked before this point, so a wrong argument ends the call before
  // any run is judged or any folder created.
  const t_resultados_estudio resultados = JuzgarEstudio(plan, salida);
  for (const t_ejecucion_faltante& e : resultados.faltan)
    salida << e.motivo << ": " << NombreMapa(estudio.mapas[e.mapa]) << " "
           << estudio.busquedas[e.busqueda].etiqueta << " seed " << e.semilla << " [job "
           << e.indice << "]" << std::endl;
  // With no baseline asked for, linea_base is empty and the choice falls to Resumir. The figures
  // then read each map's baseline from the summary, which keeps them in step with its tables.
  const t_sumario sumario = Resumir(estudio, resultados, linea_base, alfa);
  const std::filesystem::path carpeta = estudio.Carpeta();
  const std::filesystem::path plots = carpeta / "plots";
  // This also creates the study's folder when it does not exist yet, and the lock file on the next
  // line needs it.
  std::filesystem::create_directories(plots);
  // The lock is taken before the clean-up, which could otherwise clear away files that another
  // report in the same folder is still preparing. It is held until the function returns, and so
  // covers the placing and the removal of old figures.
  const Cerrojo uno_a_la_vez(carpeta / "report.lock");
  QuitarPendientes(carpeta);
  QuitarPendientes(plots);
  ConjuntoFicheros informe;
  std::vector<std::string> en_plots;
  // Files for plots/ that bear a figure's prefix have to go through here. One given to informe
  // directly would be missing from en_plots, and QuitarFigurasViejas would delete it right after
  // it was placed.
  const auto escribir_figura = [&](const std::string& nombre, const std::string& bytes) {
    informe.Escribir(plots / nombre, bytes);
    en_plots.push_back(nombre);
  };
  // Everything that can fail while the contents are made belongs in this block. Nothing is put in
  // place before Colocar, so its handler can say that no file of the report was changed; work
  // moved after Colocar could not promise that.
  try {
    std::optional<t_cuatro_objetivos> cuatro;
    std::optional<t_sumario> sumario4;
    // Both optionals are filled together or stay empty together, and the later tests of either one
    // depend on it. Resumir4 also takes the two-objective summary, so that one has to exist first.
    if (estudio.cuatro_objetivos) {
      cuatro = JuzgarCuatroObjetivos(estudio, resultados);
      sumario4 = Resumir4(estudio, resultados, *cuatro, sumario);
      for (const t_referencia_mapa4& r : cuatro->referencias) {
        std::filesystem::create_directories(r.fichero.parent_path());
        informe.Escribir(r.fichero, TextoConjunto4(r.conjunto.puntos));
      }
      informe.Escribir(carpeta / "results4.csv", TextoResultados4(estudio, resultados, *cuatro));
      informe.Escribir(carpeta / "summary4.csv", SumarioCsv(estudio, *sumario4));
    }
    informe.Escribir(carpeta / "results.csv", TextoResultados(estudio, resultados));
    informe.Escribir(carpeta / "summary.csv", SumarioCsv(estudio, sumario));
    // The two-objective files as they are, with the four objectives' section after.
    informe.Escribir(carpeta / "summary.md",
                     SumarioMarkdown(estudio, sumario) +
                         (sumario4 ? SeccionMarkdown(estudio, *sumario4, "Four objectives",
                                                     " in four objectives", NotaCuatroObjetivos())
                                   : ""));
    informe.Escribir(carpeta / "summary.tex",
                     SumarioLatex(estudio, sumario) +
                         (sumario4 ? SeccionLatex(estudio, *sumario4, "Four objectives",
                                                  " in four objectives", NotaCuatroObjetivos())
                                   : ""));
    informe.Escribir(carpeta / "fronts.csv", TextoFrentes(estudio, resultados));
    informe.Escribir(carpeta / "friedman.csv", FriedmanCsv(estudio, sumario));
    informe.Escribir(carpeta / "pairs.csv", ParesCsv(estudio, sumario));
    informe.Escribir(carpeta / "pairs-maps.csv", ParesMapasCsv(estudio, sumario));
    std::vector<std::vector<std::string>> imagenes;
    for (const t_figuras_mapa& figuras :
         FigurasDe(estudio, resultados, sumario, cuatro ? &*cuatro : nullptr)) {
      const std::string mapa = NombreMapa(estudio.mapas[figuras.mapa]);
      escribir_figura("attainment-" + mapa + ".csv", TextoAlcance(estudio, figuras));
      // The baseline has no file of differences from itself. With labels A, B and C and baseline
      // A, files are written for B and C; a later report with baseline B writes A and C, and the
      // old file for B is then removed as outdated.
      for (std::size_t b = 0; b < estudio.busquedas.size(); ++b)
        if (b != figuras.baseline)
          escribir_figura("eafdiff-" + mapa + "-" + estudio.busquedas[b].etiqueta + ".csv",
                          TextoDiferencias(figuras, b));
      escribir_figura("convergence-" + mapa + ".csv",
                      TextoConvergencia(estudio, resultados, figuras.mapa));
      // Without a drawing callback the CSV files are still written and the map has no pictures.
      // Its empty list of names is added all the same, because the page finds a map's pictures by
      // the map's index.
      t_dibujos dibujos = dibujar ? dibujar(estudio, figuras) : t_dibujos{};
      for (const auto& [nombre, bytes] : dibujos.ficheros) escribir_figura(nombre, bytes);
      imagenes.push_back(std::move(dibujos.nombres));
    }
    t_dibujos del_estudio = dibujar_sumario ? dibujar_sumario(estudio, sumario) : t_dibujos{};
    for (const auto& [nombre, bytes] : del_estudio.ficheros) escribir_figura(nombre, bytes);
    // The page goes last because it takes the names of the pictures made above.
    informe.Escribir(carpeta / "index.html",
                     PaginaEstudio(estudio, resultados, sumario, imagenes, del_estudio.nombres,
                                   sumario4 ? &*sumario4 : nullptr, cuatro ? &*cuatro : nullptr));
  } catch (const std::exception& error) {
    throw ErrorFichero(std::string(error.what()) + " No file of the report was changed.");
  }
  try {
    // A failure here may come when some files are already replaced, hence a different message from
    // the one above: the folder may mix old and new files until the report is run again.
    informe.Colocar();
  } catch (const ErrorFichero& error) {
    throw ErrorFichero(std::string(error.what()) +
                       " The report is not whole: run `study report` again to make it so.");
  }
  // Done only once the new files are in place, so that a report that fails earlier leaves the
  // previous one with its pictures.
  QuitarFigurasViejas(plots, en_plots);
  salida << resultados.filas.size() << " runs judged, " << resultados.faltan.size()
         << " missing; wrote results.csv, summary.csv, summary.md, summary.tex, fronts.csv, "
         << "friedman.csv, pairs.csv, pairs-maps.csv, "
         << (estudio.cuatro_objetivos ? "results4.csv, summary4.csv, reference4/, " : "")
         << (dibujar ? "the pictures" : "the numbers of the pictures (this build draws none)")
         << " in plots/ and index.html into " << carpeta.string() << std::endl;
  return {resultados.filas.size(), resultados.faltan.size()};
}
