// The study file reader from memory: the input is the study file's text, read as if it lay in
// a scratch folder of the target's own, which holds a small map and a settings file for the text
// to name. The reader writes nothing; the folder is made once and removed when the target ends.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "errores.h"
#include "estudio.h"
#include "fichero_mapa.h"
#include "fichero_seguro.h"
#include "fuzz_comun.h"
#include "simulador.h"

namespace {

// Never destroyed, so that the handler at exit still finds it.
const std::filesystem::path* carpeta = nullptr;

void Quitar() {
  std::error_code ignorado;
  std::filesystem::remove_all(*carpeta, ignorado);
}

const std::filesystem::path& Carpeta() {
  if (carpeta != nullptr) return *carpeta;
  std::string plantilla =
      (std::filesystem::temp_directory_path() / "gorv-fuzz-estudio-XXXXXX").string();
  if (mkdtemp(plantilla.data()) == nullptr) __builtin_trap();
  carpeta = new std::filesystem::path(plantilla);
  std::atexit(Quitar);
  // 6 x 6, painted, an origin and a target: a map every search takes.
  t_tablero tablero(6, std::vector<t_celda>(6));
  for (int f = 0; f < 6; ++f)
    for (int c = 0; c < 6; ++c) tablero[f][c] = CeldaPintada(f, c, tipo_normal, (f + c) % 3);
  tablero[5][0] = CeldaPintada(5, 0, tipo_normal, 0, contenido_origen);
  tablero[0][5] = CeldaPintada(0, 5, tipo_normal, 0, contenido_destino);
  EscribirMapa(*carpeta / "m.mpc", tablero, 6, 6);
  GuardarFichero(*carpeta / "s.ini", "[GORV_Algorithm]\nALPHA=2\nRHO=0.05\nq0=0.3\n");
  return *carpeta;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > tamano_maximo_entrada) return 0;
  try {
    // Generated maps small enough to be drawn within the input's time limit.
    LeerEstudioDeTexto(Texto(data, size), Carpeta() / "fuzz.toml", 4096);
  } catch (const ErrorEstudio&) {
    // A refused study is the documented outcome, as is a file it names that cannot be read.
  } catch (const ErrorFichero&) {
  }
  return 0;
}
