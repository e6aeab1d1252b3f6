// The reference-set reader of `quality --objectives 4` from memory, as it reads a file's text:
// a set it takes is written back and read again as the very same points.
#include "calidad4.h"
#include "errores.h"
#include "fuzz_comun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > tamano_maximo_entrada) return 0;
  try {
    const std::vector<t_punto4> leido = ConjuntoDeTexto4(Texto(data, size), "fuzz.csv");
    if (ConjuntoDeTexto4(TextoConjunto4(leido), "fuzz.csv") != leido) __builtin_trap();
  } catch (const ErrorFichero&) {
    // A refused file is the documented outcome.
  }
  return 0;
}
