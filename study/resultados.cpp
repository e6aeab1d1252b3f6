/*
 * Judges a study's done runs against exact fronts and writes the outcome as CSV text.
 * JuzgarEstudio works in passes: it sorts out the done runs and prepares one front per map and
 * group of searches when first needed, then fixes the reference points, and only then judges each
 * run. The order matters, because a "union" reference depends on the points of all the done runs
 * of its group. Fronts are kept in a table indexed by map and by the group's first search, which
 * GrupoDeFrente gives. LeerTraza and ConvergenciaDeTraza add the convergence curve of runs that
 * left a trace.
 */
#include "resultados.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>

#include "errores.h"
#include "estadistica.h"
#include "exacto.h"
#include "fichero_seguro.h"
#include "ejecutor.h"
#include "juicio.h"
#include "plan.h"
#include "registro_ejecucion.h"
#include "texto.h"
#include "traza.h"

namespace {

// What a map's exact front depends on besides the map.
auto ClaveFrente(const t_opciones_ejecucion& o) {
  // Searches with equal keys share one front, its file and its reference point. Anything else that
  // came to change the exact front would have to be added here, or searches with different fronts
  // would be judged by the same one.
  return std::make_tuple(o.health, o.resources, o.radius, o.settings_file);
}

// A map's judgement for one group of searches, or why there is none.
struct t_frente_mapa {
  // Declared before juicio, which is built with it: members are destroyed in reverse order, so the
  // messages outlive the judgement.
  MensajesGuardados mensajes;
  std::unique_ptr<t_juicio> juicio;
  bool listo = false;
  std::vector<t_punto_coste> juzgados;  // the done runs' possible points, for "union"
};

// A small text file of ours, whole; nothing when it cannot be read.
std::optional<std::string> LeerCorto(const std::filesystem::path& fichero) {
  try {
    std::ifstream entrada =
        AbrirParaLeer(fichero, [](const std::string& motivo) { throw ErrorFichero(motivo); });
    // Far more than any such file this program writes: a stranger one is not read whole.
    std::string texto(1 << 16, '\0');
    entrada.read(texto.data(), std::streamsize(texto.size()));
    // Cut to what was really read; a file over 65536 bytes comes back as its first 65536.
    texto.resize(std::size_t(entrada.gcount()));
    return texto;
  } catch (const ErrorFichero&) {
    return std::nullopt;
  }
}

// The number at the start of `texto`, NaN when there is none.
double NumeroAlPrincipio(const char* texto) {
  char* fin = nullptr;
  const double numero = std::strtod(texto, &fin);
  // strtod leaves fin at the start when it converts nothing, which tells "no number" from a real
  // 0. Text after the number is ignored, so the line break of a saved time does no harm.
  return fin == texto ? std::nan("") : numero;
}

// The whole of `texto` as a double, as TextoExacto wrote it; std::invalid_argument otherwise.
double DobleExacto(std::string_view texto) {
  double valor = 0.0;
  const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
  // The number must take up the whole field: "1.5x" stops at the x and is refused. from_chars also
  // ignores the locale, so the decimal point is read the same everywhere.
  if (error != std::errc() || fin != texto.data() + texto.size())
    throw std::invalid_argument("not a number");
  return valor;
}

// Beside the front's file, how long the exact search took when it was computed.
std::filesystem::path FicheroTiempo(std::filesystem::path frente) {
  // The path is taken by value because replace_extension changes it in place. Only the last
  // extension goes: "m [EXACT].sol" gives "m [EXACT].milliseconds".
  return frente.replace_extension(".milliseconds");
}

// Builds the judgement for the map and group of `e`, reading the front from its file when there is
// one and computing it otherwise, and fills `informado` for the report. A front that cannot be had
// is no exception: the result comes back with listo false and the reason goes to `informado` and
// `avisos`.
std::unique_ptr<t_frente_mapa> PrepararFrente(const t_estudio& estudio,
                                              const t_ejecucion_estudio& e,
                                              t_frente_informado& informado,
                                              std::ostream& avisos) {
  auto frente = std::make_unique<t_frente_mapa>();
  const t_opciones_ejecucion opciones = OpcionesEjecucion(estudio, e);
  const t_configuracion& configuracion = estudio.busquedas[e.busqueda].configuracion;
  frente->juicio = std::make_unique<t_juicio>(configuracion, frente->mensajes);
  const t_parametros_gorv p = ParametrosDeOpciones(opciones, configuracion);
  const std::filesystem::path fichero = FicheroFrenteExacto(estudio, e.mapa, e.busqueda);
  std::filesystem::create_directories(fichero.parent_path());
  t_estado_juicio estado;
  try {
    estado = PrepararJuicio(*frente->juicio, p, std::filesystem::exists(fichero) ? fichero : "",
                            fichero);
  } catch (const ErrorFichero& error) {
    // The front is the report's own cache: one that cannot be read is computed again.
    avisos << error.what() << " It is computed again." << std::endl;
    // The second attempt starts from a new judgement, so nothing the failed one may have set is
    // carried over.
    frente->juicio = std::make_unique<t_juicio>(configuracion, frente->mensajes);
    estado = PrepararJuicio(*frente->juicio, p, "", fichero);
  }
  frente->listo = estado == t_estado_juicio::listo;
  informado.mapa = e.mapa;
  informado.grupo = GrupoDeFrente(estudio, e.busqueda);
  informado.exacto = frente->juicio->exacto;
  informado.fichero = fichero;
  informado.milisegundos = frente->juicio->milisegundos;
  // A number here means the front was computed now, and its time is saved beside it. NaN means it
  // was read from its file, so the time saved back then is looked up; if that is missing too, NaN
  // stays.
  if (!std::isnan(informado.milisegundos)) {
    if (frente->listo)
      GuardarFichero(FicheroTiempo(fichero), TextoExacto(informado.milisegundos) + "\n");
  } else if (const std::optional<std::string> tiempo = LeerCorto(FicheroTiempo(fichero))) {
    informado.milisegundos = NumeroAlPrincipio(tiempo->c_str());
  }
  if (!frente->listo) {
    std::string motivo = frente->juicio->motivo;
    // The messages gathered are joined to the reason with single spaces, with none in front when
    // the reason is empty.
    for (const std::string& m : frente->mensajes.mensajes) motivo += (motivo.empty() ? "" : " ") + m;
    informado.motivo = motivo;
    avisos << NombreMapa(estudio.mapas[e.mapa]) << ": no exact front to judge against: " << motivo
           << std::endl;
  }
  return frente;
}

// The "seconds" of the run's record, NaN when it does not hold a number,
// and the program that made the run, as "VERSION (commit COMMIT)".
double SegundosDeRegistro(const std::filesystem::path& carpeta, std::string& programa) {
  // On an unreadable record `programa` is left untouched; the caller passes it empty and takes
  // empty as "no program to list".
  t_json registro;
  try {
    registro = LeerRegistro(carpeta);
  } catch (const ErrorFichero&) {
    return std::nan("");
  }
  const auto texto = [&](const char* clave) {
    const auto valor = registro.find(clave);
    return valor != registro.end() && valor->is_string() ? valor->get<std::string>()
                                                         : std::string("unknown");
  };
  programa = texto("version") + " (commit " + texto("commit") + ")";
  const auto segundos = registro.find("seconds");
  return segundos != registro.end() && segundos->is_number() ? segundos->get<double>()
                                                             : std::nan("");
}

// Each front's reference point as the study asks for its map. "union" takes the worst costs over
// the front and every done run of the map and group, so it is set before any run is judged. Per
// group, not per map: a group's runs are costed on its own board and settings, on the scale of
// its own front.
void FijarReferencias(const t_plan_estudio& plan, const std::vector<t_ejecucion_plan>& hechas,
                      const std::vector<std::vector<std::unique_ptr<t_frente_mapa>>>& frentes,
                      t_resultados_estudio& resultados) {
  const t_estudio& estudio = plan.estudio;
  for (const t_ejecucion_plan& e : hechas) {
    // A reference, since the first loop gathers points in the front's juzgados and the second
    // reads them from there.
    t_frente_mapa& frente = *frentes[e.mapa][GrupoDeFrente(estudio, e.busqueda)];
    const std::filesystem::path soluciones = plan.Opciones(e).solutions_file;
    // Reading every solutions file has a cost, so it is done only where the reference is a
    // "union". A run without such a file found nothing and adds no points.
    if (!frente.listo || estudio.Referencia(e.mapa).tipo != t_forma_referencia::t_tipo::conjunta ||
        !std::filesystem::exists(soluciones))
      continue;
    try {
      const std::vector<t_punto_coste> puntos = frente.juicio->Posibles(soluciones);
      frente.juzgados.insert(frente.juzgados.end(), puntos.begin(), puntos.end());
    } catch (const ErrorFichero&) {
      // Judging the run says why.
    }
  }
  for (t_frente_informado& informado : resultados.frentes) {
    t_frente_mapa& frente = *frentes[informado.mapa][informado.grupo];
    if (!frente.listo) continue;
    const t_forma_referencia forma = estudio.Referencia(informado.mapa);
    t_juicio& juicio = *frente.juicio;
    // Set in the judgement, which the runs are judged with, and copied to the report's entry so
    // that the page shows the same point.
    juicio.referencia = PuntoReferencia(forma, juicio.exacto, frente.juzgados);
    informado.referencia = juicio.referencia;
    informado.forma = forma.tipo;
  }
}

}  // namespace

// Finds the group's first search by scanning from 0. The scan stops at `busqueda` itself at the
// latest, so it needs no bound, but `busqueda` must be a valid index. With keys A, B, A, B, search
// 3 gives 1.
std::size_t GrupoDeFrente(const t_estudio& estudio, std::size_t busqueda) {
  const auto clave = ClaveFrente(estudio.busquedas[busqueda].opciones);
  std::size_t b = 0;
  while (ClaveFrente(estudio.busquedas[b].opciones) != clave) ++b;
  return b;
}

std::filesystem::path FicheroFrenteExacto(const t_estudio& estudio, std::size_t mapa,
                                          std::size_t busqueda) {
  const std::size_t primera = GrupoDeFrente(estudio, busqueda);
  std::string nombre = NombreMapa(estudio.mapas[mapa]);
  // The group of search 0 has the plain map name; the others add their first search's label, so
  // two groups never overwrite each other's front. In a study with a single group no label
  // appears.
  if (GrupoDeFrente(estudio, 0) != primera) nombre += " " + estudio.busquedas[primera].etiqueta;
  return estudio.Carpeta() / "exact" / (nombre + sufijo_frente_exacto);
}

t_resultados_estudio JuzgarEstudio(const t_plan_estudio& plan, std::ostream& avisos) {
  const t_estudio& estudio = plan.estudio;
  t_resultados_estudio resultados;
  // Per map, per first search of a group.
  std::vector<std::vector<std::unique_ptr<t_frente_mapa>>> frentes(estudio.mapas.size());
  // One slot per search keeps the indexing direct; only those at a group's first search are ever
  // filled, the rest stay null.
  for (auto& f : frentes) f.resize(estudio.busquedas.size());
  std::vector<t_ejecucion_plan> hechas;
  for (const t_ejecucion_plan& e : plan.ejecuciones) {
    if (const t_estado_ejecucion estado = plan.Estado(e);
        estado != t_estado_ejecucion::hecha) {
      // Runs that are not done are reported with their state as the reason and take no further
      // part: no front is prepared for their sake.
      resultados.faltan.push_back({e, Texto(estado)});
      continue;
    }
    hechas.push_back(e);
    std::unique_ptr<t_frente_mapa>& frente = frentes[e.mapa][GrupoDeFrente(estudio, e.busqueda)];
    // The slot is filled even when the front could not be had, so a failure is tried and reported
    // once per map and group, not once per run.
    if (!frente) {
      resultados.frentes.emplace_back();
      // The reference to the new entry is used only during this call, because a later emplace_back
      // may move the vector's elements.
      frente = PrepararFrente(estudio, e, resultados.frentes.back(), avisos);
    }
  }
  // Has to come after all done runs are known and before any is judged; otherwise runs of one
  // group could be measured by different reference points.
  FijarReferencias(plan, hechas, frentes, resultados);
  for (const t_ejecucion_plan& e : hechas) {
    const t_frente_mapa* frente = frentes[e.mapa][GrupoDeFrente(estudio, e.busqueda)].get();
    t_resultado_ejecucion fila;
    fila.ejecucion = e;
    // These values stay when the map has no front: the run still gets its row, with its seconds.
    fila.indicadores.fill(std::nan(""));
    const std::filesystem::path& carpeta = e.carpeta;
    const t_opciones_ejecucion opciones = plan.Opciones(e);
    std::string programa;
    fila.segundos = SegundosDeRegistro(carpeta, programa);
    // A linear search instead of a set, so that the programs stay in the order they were first
    // seen.
    if (!programa.empty() && std::find(resultados.programas.begin(), resultados.programas.end(),
                                       programa) == resultados.programas.end())
      resultados.programas.push_back(programa);
    if (frente->listo) {
      const std::filesystem::path soluciones = opciones.solutions_file;
      try {
        const t_juicio& juicio = *frente->juicio;
        // A run that found nothing leaves no solutions file: it is judged as an empty front.
        t_calidad calidad = std::filesystem::exists(soluciones)
                                ? juicio.Juzgar(soluciones)
                                : EvaluarCalidad(juicio.tablero, {}, juicio.exacto,
                                                 juicio.referencia);
        fila.indicadores = ValoresCalidad(calidad);
        // Moved only after ValoresCalidad has read `calidad`. The ratio used further down is a
        // separate member and is still valid.
        fila.puntos = std::move(calidad.posibles);
        if (estudio.cuatro_objetivos && std::filesystem::exists(soluciones))
          fila.puntos4 = juicio.Posibles4(soluciones);
        const std::filesystem::path traza = carpeta / "trace.csv";
        if (std::filesystem::exists(traza))
          ConvergenciaDeTraza(LeerTraza(traza), juicio.exacto, juicio.referencia,
                              calidad.ratio_hipervolumen, opciones.iterations,
                              fila);
      } catch (const ErrorFichero& error) {
        // An unreadable solutions file or trace drops the whole row, even if the indicators were
        // already worked out, and the run goes to faltan with the reason.
        avisos << error.what() << std::endl;
        resultados.faltan.push_back({e, error.what()});
        continue;
      }
    }
    resultados.filas.push_back(fila);
  }
  // faltan was filled in two passes, first the runs not done and then the unreadable ones; sorting
  // by index puts them back in the study's order.
  std::stable_sort(resultados.faltan.begin(), resultados.faltan.end(),
                   [](const t_ejecucion_faltante& a, const t_ejecucion_faltante& b) {
                     return a.indice < b.indice;
                   });
  return resultados;
}

// Text without special characters is returned as it is. Otherwise it is wrapped in quotes and its
// own quotes are doubled: a"b,c becomes "a""b,c".
std::string CampoCsv(const std::string& texto) {
  if (texto.find_first_of(",\"\r\n") == std::string::npos) return texto;
  std::string campo = "\"";
  for (const char c : texto) campo += c == '"' ? std::string("\"\"") : std::string(1, c);
  return campo + "\"";
}

// The indicator columns follow columnas_calidad and the values follow the order of `indicadores`,
// so both must keep the same order or the numbers land under the wrong heading.
std::string TextoResultados(const t_estudio& estudio, const t_resultados_estudio& resultados) {
  std::string texto = "map,label,algorithm,seed";
  for (const char* columna : columnas_calidad) texto += std::string(",") + columna;
  texto += ",seconds\n";
  for (const t_resultado_ejecucion& fila : resultados.filas) {
    const t_ejecucion_estudio& e = fila.ejecucion;
    const t_busqueda_estudio& b = estudio.busquedas[e.busqueda];
    texto += CampoCsv(NombreMapa(estudio.mapas[e.mapa])) + "," + b.etiqueta + "," +
             b.opciones.algorithm + "," + std::to_string(e.semilla);
    for (const double valor : fila.indicadores) texto += "," + TextoExacto(valor);
    texto += "," + TextoExacto(fila.segundos) + "\n";
  }
  return texto;
}

// A run without possible points adds no row, so its absence here does not mean it was left out of
// results.csv.
std::string TextoFrentes(const t_estudio& estudio, const t_resultados_estudio& resultados) {
  std::string texto = "map,label,seed,ff,fs\n";
  for (const t_resultado_ejecucion& fila : resultados.filas) {
    const t_ejecucion_estudio& e = fila.ejecucion;
    const std::string run = CampoCsv(NombreMapa(estudio.mapas[e.mapa])) + "," +
                            estudio.busquedas[e.busqueda].etiqueta + "," +
                            std::to_string(e.semilla) + ",";
    for (const t_punto_coste& p : fila.puntos)
      texto += run + TextoExacto(p.ff) + "," + TextoExacto(p.fs) + "\n";
  }
  return texto;
}

void ConvergenciaDeTraza(const t_traza_leida& traza, const std::vector<t_punto_coste>& exacto,
                         t_punto_coste referencia, double ratio_guardado,
                         std::int32_t iteraciones, t_resultado_ejecucion& fila) {
  // Both areas are taken from the same reference point, without which their ratio would mean
  // nothing.
  const double area_exacta = Hipervolumen(exacto, referencia);
  for (const auto& [iteracion, puntos] : traza.busqueda)
    fila.convergencia.emplace_back(iteracion, Hipervolumen(puntos, referencia) / area_exacta);
  // The saved front is judged on its paths, as results.csv judges it, not on the costs the
  // search held, so the curve ends exactly on the run's hv_ratio.
  if (traza.con_final)
    fila.convergencia_final.emplace(traza.final ? traza.final->first : iteraciones,
                                    ratio_guardado);
}

// Reads the trace row by row, sorting rows into search blocks or the final block. The lambda
// rechazar throws, so nothing after a call to it runs. Bad rows are refused rather than skipped,
// since a gap would give a false curve.
t_traza_leida LeerTraza(const std::filesystem::path& fichero) {
  const auto rechazar = [&](const std::string& motivo) {
    throw ErrorFichero("The trace '" + fichero.string() + "' cannot be read: " + motivo + ".");
  };
  // A trace of a million points is some 50 MB; anything larger is no trace of ours.
  constexpr std::uintmax_t mayor = std::uintmax_t(256) << 20;
  std::ifstream entrada = AbrirParaLeer(fichero, rechazar);
  std::error_code error;
  // On failure file_size returns the largest value there is, which would look like an oversized
  // file; hence the check of `error`.
  if (std::filesystem::file_size(fichero, error) > mayor && !error) rechazar("it is too large");
  t_traza_leida traza;
  std::string linea;
  if (!std::getline(entrada, linea) ||
      (linea != cabecera_traza && linea != cabecera_traza_sin_etapa))
    rechazar(std::string("its first line is not '") + cabecera_traza + "'");
  // The header decides the form of the whole file: four fields per row with the stage column,
  // three without.
  traza.con_final = linea == cabecera_traza;
  const std::string forma = linea;
  for (int numero = 2; std::getline(entrada, linea); ++numero) {
    const auto en_linea = [&](const std::string& que) {
      rechazar("line " + std::to_string(numero) + " " + que);
    };
    std::vector<std::string_view> campos;
    for (std::size_t desde = 0;;) {
      const std::size_t coma = linea.find(',', desde);
      // After the last comma `coma` is npos, and substr clips the huge length to the end of the
      // line. The views point into `linea` and hold only until the next getline. An empty line
      // gives one empty field, which the count below refuses.
      campos.push_back(std::string_view(linea).substr(desde, coma - desde));
      if (coma == std::string::npos) break;
      desde = coma + 1;
    }
    std::int32_t iteracion = 0;
    t_punto_coste punto;
    t_etapa_traza etapa = t_etapa_traza::busqueda;
    try {
      if (campos.size() != (traza.con_final ? 4u : 3u)) throw std::invalid_argument("");
      iteracion = ParsearEntero(campos[0]);
      punto = {DobleExacto(campos[1]), DobleExacto(campos[2])};
      // The field is tried as a search row first, then as a final one; any other word is refused.
      if (traza.con_final && campos[3] != Texto(etapa)) {
        etapa = t_etapa_traza::final;
        if (campos[3] != Texto(etapa)) throw std::invalid_argument("");
      }
    } catch (const std::exception&) {
      // Whatever failed in the row, a wrong count or a bad number, is reported as one error with
      // the line number and the expected form.
      en_linea("is not '" + forma + "'");
    }
    if (etapa == t_etapa_traza::final) {
      // The first final row fixes the iteration that the rest of the block must repeat.
      if (!traza.final) traza.final.emplace(iteracion, std::vector<t_punto_coste>{});
      if (traza.final->first != iteracion) en_linea("starts a second final block");
      traza.final->second.push_back(punto);
      continue;
    }
    if (traza.final) en_linea("is of the search, after the final block");
    auto& bloques = traza.busqueda;
    // Only consecutive rows share a block: iterations 0, 0, 10 give two blocks, of two points and
    // one, and a later return to 0 would open a third.
    if (bloques.empty() || bloques.back().first != iteracion) bloques.push_back({iteracion, {}});
    bloques.back().second.push_back(punto);
  }
  return traza;
}
