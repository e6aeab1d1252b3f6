#include "resultados.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <tuple>

#include "errores.h"
#include "estadistica.h"
#include "exacto.h"
#include "fichero_seguro.h"
#include "ejecutor.h"
#include "juicio.h"

namespace {

// What a map's exact front depends on besides the map.
auto ClaveFrente(const t_opciones_ejecucion& o) {
  return std::make_tuple(o.health, o.resources, o.radius, o.settings_file);
}

// The first search with the same front as `busqueda`.
std::size_t PrimeraDelGrupo(const t_estudio& estudio, std::size_t busqueda) {
  const auto clave = ClaveFrente(estudio.busquedas[busqueda].opciones);
  std::size_t b = 0;
  while (ClaveFrente(estudio.busquedas[b].opciones) != clave) ++b;
  return b;
}

class MensajesGuardados : public MessageSink {
 public:
  void show(const std::string& text) override { mensajes.push_back(text); }
  std::vector<std::string> mensajes;
};

// A map's judgement for one group of searches, or why there is none.
struct t_frente_mapa {
  MensajesGuardados mensajes;
  std::unique_ptr<t_juicio> juicio;
  bool listo = false;
};

std::unique_ptr<t_frente_mapa> PrepararFrente(const t_estudio& estudio,
                                              const t_ejecucion_estudio& e,
                                              std::ostream& avisos) {
  auto frente = std::make_unique<t_frente_mapa>();
  const t_opciones_ejecucion opciones = OpcionesEjecucion(estudio, e);
  const t_configuracion configuracion = ConfiguracionDeOpciones(opciones, frente->mensajes);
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
    frente->juicio = std::make_unique<t_juicio>(configuracion, frente->mensajes);
    estado = PrepararJuicio(*frente->juicio, p, "", fichero);
  }
  frente->listo = estado == t_estado_juicio::listo;
  if (!frente->listo) {
    std::string motivo = frente->juicio->motivo;
    for (const std::string& m : frente->mensajes.mensajes) motivo += (motivo.empty() ? "" : " ") + m;
    avisos << NombreMapa(estudio.mapas[e.mapa]) << ": no exact front to judge against: " << motivo
           << std::endl;
  }
  return frente;
}

// The "seconds" of run.json, NaN when it does not hold a number.
double SegundosDeRegistro(const std::filesystem::path& registro) {
  std::string json;
  try {
    std::ifstream entrada =
        AbrirParaLeer(registro, [](const std::string& motivo) { throw ErrorFichero(motivo); });
    // Far more than any run.json this program writes: a stranger file is not read whole.
    json.resize(1 << 16);
    entrada.read(json.data(), std::streamsize(json.size()));
    json.resize(std::size_t(entrada.gcount()));
  } catch (const ErrorFichero&) {
    return std::nan("");
  }
  const std::string clave = "\"seconds\": ";
  const std::size_t donde = json.find(clave);
  if (donde == std::string::npos) return std::nan("");
  const char* inicio = json.c_str() + donde + clave.size();
  char* fin = nullptr;
  const double segundos = std::strtod(inicio, &fin);
  return fin == inicio ? std::nan("") : segundos;
}

}  // namespace

std::filesystem::path FicheroFrenteExacto(const t_estudio& estudio, std::size_t mapa,
                                          std::size_t busqueda) {
  const std::size_t primera = PrimeraDelGrupo(estudio, busqueda);
  std::string nombre = NombreMapa(estudio.mapas[mapa]);
  if (PrimeraDelGrupo(estudio, 0) != primera) nombre += " " + estudio.busquedas[primera].etiqueta;
  return estudio.Carpeta() / "exact" / (nombre + sufijo_frente_exacto);
}

t_resultados_estudio JuzgarEstudio(const t_estudio& estudio, std::ostream& avisos) {
  t_resultados_estudio resultados;
  // Per map, per first search of a group.
  std::vector<std::vector<std::unique_ptr<t_frente_mapa>>> frentes(estudio.mapas.size());
  for (auto& f : frentes) f.resize(estudio.busquedas.size());
  for (const t_ejecucion_estudio& e : EjecucionesEstudio(estudio)) {
    if (!EjecucionHecha(estudio, e)) {
      resultados.faltan.push_back(e);
      continue;
    }
    std::unique_ptr<t_frente_mapa>& frente = frentes[e.mapa][PrimeraDelGrupo(estudio, e.busqueda)];
    if (!frente) frente = PrepararFrente(estudio, e, avisos);
    t_resultado_ejecucion fila;
    fila.ejecucion = e;
    fila.indicadores.fill(std::nan(""));
    const std::filesystem::path carpeta = CarpetaEjecucion(estudio, e);
    fila.segundos = SegundosDeRegistro(carpeta / "run.json");
    if (frente->listo) {
      const std::filesystem::path soluciones = OpcionesEjecucion(estudio, e).solutions_file;
      try {
        // A run that found nothing leaves no solutions file: it is judged as an empty front.
        fila.indicadores = ValoresCalidad(std::filesystem::exists(soluciones)
                                              ? frente->juicio->Juzgar(soluciones)
                                              : EvaluarCalidad(frente->juicio->tablero, {},
                                                               frente->juicio->exacto,
                                                               frente->juicio->referencia));
      } catch (const ErrorFichero& error) {
        avisos << error.what() << std::endl;
        resultados.faltan.push_back(e);
        continue;
      }
    }
    resultados.filas.push_back(fila);
  }
  return resultados;
}

std::string CampoCsv(const std::string& texto) {
  if (texto.find_first_of(",\"\r\n") == std::string::npos) return texto;
  std::string campo = "\"";
  for (const char c : texto) campo += c == '"' ? std::string("\"\"") : std::string(1, c);
  return campo + "\"";
}

std::string TextoResultados(const t_estudio& estudio, const t_resultados_estudio& resultados) {
  std::string texto = "map,label,algorithm,seed";
  for (const char* columna : columnas_calidad) texto += std::string(",") + columna;
  texto += ",seconds\n";
  for (const t_resultado_ejecucion& fila : resultados.filas) {
    const t_ejecucion_estudio& e = fila.ejecucion;
    const t_busqueda_estudio& b = estudio.busquedas[e.busqueda];
    texto += CampoCsv(NombreMapa(estudio.mapas[e.mapa])) + "," + b.etiqueta + "," +
             b.opciones.algorithm + "," + std::to_string(e.semilla);
    for (const double valor : fila.indicadores) texto += "," + TextoDoble(valor);
    texto += "," + TextoDoble(fila.segundos) + "\n";
  }
  return texto;
}
