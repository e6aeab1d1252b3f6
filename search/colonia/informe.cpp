/*
 * Turns the state of a run into report text: a file name, a parameter block ending in the column
 * header, and one tab-separated line of results. EscribirInforme builds the three and passes them
 * on together, so whoever receives them needs nothing more from the run. EnviarInforme then picks
 * the destination, the run's sink when there is one and otherwise the file itself. The same
 * estadisticas flag goes to the header and to the data line, which keeps their columns in step.
 */
#include "informe.h"

#include "fichero_seguro.h"
#include "texto.h"

namespace {

std::string Real(double valor) {
  return FormatoGeneral(valor);
}

std::string Balance(float lambda) {
  // 0.5 is exact in a float, so plain equality works here; 0.7 gives "_+r" and 0.3 gives "_+s".
  if (lambda == 0.5f) return "_rs";
  return lambda > 0.5f ? "_+r" : "_+s";
}

}  // namespace

std::string NombreInforme(const t_base_busqueda& e, const std::string& fichero_mapa,
                          const std::string& etiqueta) {
  // With 100 iterations, 10 ants, local search and a lambda of 0.5 the name ends in
  // "_100it10a_ls_rs.txt".
  return "[" + NombreSinCarpetaNiExtension(fichero_mapa) + "] " + "BestF" + etiqueta + "_" +
         Texto(e.parametros().regla_transicion) + "_" + Texto(e.parametros().tipo_lambda) + "_" +
         std::to_string(e.parametros().num_iteraciones) + "it" +
         std::to_string(e.parametros().num_hormigas) + "a" +
         (e.parametros().busqueda_local ? "_ls" : "") + Balance(e.lambda) + ".txt";
}

std::string BloqueParametros(const t_estado_gorv& e, bool estadisticas) {
  return BloqueParametrosCon(e, estadisticas
                                    ? "Seed\tFf Cost(+r)\tFs Cost (+r)\tFf Cost (+s)\tFs Cost "
                                      "(+s)\tFf Cost (avg)\tFs Cost (avg)\tNum Sols PF"
                                    : "Semilla\tFf Cost\tFs Cost");
}

std::string BloqueParametrosCon(const t_base_busqueda& e, const std::string& cabecera) {
  const t_configuracion& c = e.configuracion;
  const std::string raya = "------------------------------------";
  std::string bloque;
  // Bare literals are wrapped in std::string because the loop deduces one element type for the
  // whole braced list.
  for (const std::string& linea : {
           std::string("Parameters"),
           std::string("----------"),
           "ALPHA=" + Real(c.ALPHA) + "  BETA=" + Real(c.BETA) + "  LAMBDA=" + Real(e.lambda) +
               "(" + Texto(e.parametros().tipo_lambda) + ")",
           "RHO=" + Real(c.RHO) + "  q0=" + Real(c.q0),
           raya,
           std::string("UNIT:"),
           "resources = " + Real(e.parametros().recursos_unidad) +
               "  health = " + Real(e.parametros().salud_unidad) +
               "  Adquisition Capability = " + std::to_string(c.cap_adquisicion_unidad),
           raya,
           std::string("ENEMY:"),
           "Adquisition Capability = " + std::to_string(c.cap_adquisicion_enemigo) +
               "  num. known enemies = " + std::to_string(e.num_enemigos),
           std::string("---"),
           std::string("---"),
           cabecera,
       })
    bloque += linea + "\n";
  return bloque;
}

std::string LineaDatos(const t_estado_gorv& e, const std::string& etiqueta,
                       const std::string& texto_semilla, bool estadisticas) {
  const std::string t = "\t";
  // Tested before estadisticas, so this tag fixes the layout whatever the flag says: five fields,
  // the third a constant -1.
  if (etiqueta == "_GORVmono")
    return texto_semilla + t + Real(e.mejor_ff) + t + "-1" + t + Real(e.mejor_r_ff) + t +
           Real(e.mejor_r_fs);
  // Eight fields in the order of the long header. The best and average costs are those
  // EstadisticasFrente fills in, so it has to run before this.
  if (estadisticas)
    return texto_semilla + t + Real(e.mejor_r_ff) + t + Real(e.mejor_r_fs) + t +
           Real(e.mejor_s_ff) + t + Real(e.mejor_s_fs) + t + Real(e.media_ff) + t +
           Real(e.media_fs) + t + std::to_string(e.frente_pareto.num_soluciones);
  return texto_semilla + t + Real(e.mejor_ff) + t + Real(e.mejor_fs);
}

void EscribirInforme(const t_estado_gorv& e, const std::string& fichero_mapa,
                     const std::string& etiqueta, const std::string& texto_semilla,
                     bool estadisticas) {
  // Initialised by position: name, block and line must keep the member order of t_linea_informe.
  const t_linea_informe linea{NombreInforme(e, fichero_mapa, etiqueta),
                              BloqueParametros(e, estadisticas),
                              LineaDatos(e, etiqueta, texto_semilla, estadisticas)};
  EnviarInforme(e, linea);
}

void EnviarInforme(const t_base_busqueda& b, const t_linea_informe& linea) {
  if (b.informes != nullptr) {
    b.informes->append(linea);
  } else {
    AnotarInforme(linea);
  }
}

void AnotarInforme(const t_linea_informe& linea) {
  // The data line carries no newline of its own, so it is added here; the block already ends with
  // one.
  AnadirAFichero(linea.fichero, linea.linea + "\n", linea.bloque_parametros, "the report file");
}
