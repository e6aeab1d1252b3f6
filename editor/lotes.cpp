/*
 * Runs over the solutions files of seeds 1 to semillas_lote and appends cost pairs to one output
 * file. EscogerMejoresSoluciones reduces each file to its best pair and appends it before reading
 * the next. AnadirFrenteGlobal offers every solution to a list owned by the caller and writes that
 * list only after the last file is read.
 */
#include "lotes.h"

#include "errores.h"
#include "fichero_seguro.h"
#include "fichero_soluciones.h"
#include "texto.h"

namespace {

// The separator is all that tells the two families of names apart. With texts m, RT, 100, 20 and
// +r, separator ",s" and seed 3, the name is "m [RT,s3,100it,20h,+r].sol".
std::string Semilla(const t_nombres_lote& n, const std::string& separador, std::int32_t semilla) {
  return n.fichero + " [" + n.regla + separador + std::to_string(semilla) + "," + n.iteraciones +
         "it," + n.hormigas + "h," + n.objetivo + "]" + ".sol";
}

}  // namespace

std::string FicheroMejoresSemilla(const t_nombres_lote& nombres, std::int32_t semilla) {
  return Semilla(nombres, ",s", semilla);
}

std::string FicheroMejores(const t_nombres_lote& nombres) {
  return nombres.fichero + " (" + nombres.regla + nombres.objetivo + ").min";
}

std::string FicheroFPGSemilla(const t_nombres_lote& nombres, std::int32_t semilla) {
  return Semilla(nombres, ", s", semilla);
}

std::string FicheroFPG(const t_nombres_lote& nombres) {
  return nombres.fichero + " (" + nombres.regla + nombres.objetivo + ").txt";
}

t_punto_fit MejorSolucion(const t_frente_pareto& frente, const std::string& objetivo,
                          const std::string& nombre) {
  if (frente.soluciones.empty())
    throw ErrorFichero("Cannot read the solutions file '" + nombre + "': it lists no solution.");
  // Any other text, even an empty one, selects fs.
  const bool por_recursos = objetivo == "+r";
  t_punto_fit mejor{frente.soluciones[0].ff, frente.soluciones[0].fs};
  for (const t_solucion& s : frente.soluciones) {
    // Strictly smaller: ties keep the earlier solution.
    if (por_recursos ? s.ff < mejor.ff : s.fs < mejor.fs) mejor = {s.ff, s.fs};
  }
  return mejor;
}

// With (5, 3) listed, (5, 4) is refused and (4, 4) is added. (4, 2) is added too, and (5, 3) stays
// although it is now dominated, so the list depends on the order of arrival.
bool OfrecerPunto(frente_pareto_fit& frente, t_punto_fit punto) {
  for (const t_punto_fit& p : frente.puntos) {
    const bool domina = (p.ff <= punto.ff && p.fs < punto.fs) ||
                        (p.ff < punto.ff && p.fs <= punto.fs) ||
                        (p.ff == punto.ff && p.fs == punto.fs);
    if (domina) return false;
  }
  frente.puntos.push_back(punto);
  // The count repeats the size of the vector and has to be renewed with every insertion.
  frente.num_puntos = std::int32_t(frente.puntos.size());
  return true;
}

std::string LineaPunto(t_punto_fit punto) {
  return FormatoGeneral(punto.ff) + "\t" + FormatoGeneral(punto.fs);
}

void AnadirLineas(const std::filesystem::path& fichero, const std::vector<std::string>& lineas) {
  std::string bytes;
  // The last line gets its line end too, so the next append starts on a line of its own.
  for (const std::string& linea : lineas) bytes += linea + "\n";
  // No file is made: these files are the user's to create.
  AnadirAFichero(fichero, bytes, std::nullopt);
}

void EscogerMejoresSoluciones(const t_nombres_lote& nombres) {
  const std::string salida = FicheroMejores(nombres);
  // A failure at seed 7 leaves six lines in the output, and a new run appends again from seed 1.
  for (std::int32_t n = 1; n <= semillas_lote; ++n) {
    const std::string fichero = FicheroMejoresSemilla(nombres, n);
    const t_fichero_soluciones leido = LeerSoluciones(fichero);
    AnadirLineas(salida, {LineaPunto(MejorSolucion(leido.frente, nombres.objetivo, fichero))});
  }
}

void AnadirFrenteGlobal(frente_pareto_fit& frente_global, const t_nombres_lote& nombres) {
  // A read failure leaves the output untouched, but the points offered so far stay in the caller's
  // list.
  for (std::int32_t n = 1; n <= semillas_lote; ++n) {
    const t_fichero_soluciones leido = LeerSoluciones(FicheroFPGSemilla(nombres, n));
    for (const t_solucion& s : leido.frente.soluciones) OfrecerPunto(frente_global, {s.ff, s.fs});
  }
  std::vector<std::string> lineas;
  lineas.reserve(frente_global.puntos.size());
  // The whole list is written, including points gathered by earlier calls with the same list.
  for (const t_punto_fit& p : frente_global.puntos) lineas.push_back(LineaPunto(p));
  AnadirLineas(FicheroFPG(nombres), lineas);
}
