// Runs every file of the folders (or single files) given on the command line through the fuzz
// target once, so the seed corpora replay as ordinary tests without libFuzzer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  std::vector<std::filesystem::path> ficheros;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path ruta = argv[i];
    if (std::filesystem::is_directory(ruta)) {
      for (const auto& entrada : std::filesystem::directory_iterator(ruta))
        if (entrada.is_regular_file()) ficheros.push_back(entrada.path());
    } else if (std::filesystem::is_regular_file(ruta)) {
      ficheros.push_back(ruta);
    } else {
      std::fprintf(stderr, "no such corpus file or folder: %s\n", argv[i]);
      return 2;
    }
  }
  // An empty corpus would pass while testing nothing: a wrong path must fail.
  if (ficheros.empty()) {
    std::fprintf(stderr, "no corpus files given\n");
    return 2;
  }
  // A fixed order makes a failure reproducible from the log.
  std::sort(ficheros.begin(), ficheros.end());
  for (const auto& fichero : ficheros) {
    std::fprintf(stderr, "replaying %s\n", fichero.string().c_str());
    std::ifstream entrada(fichero, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(entrada), {}};
    if (entrada.bad()) {
      std::fprintf(stderr, "cannot read %s\n", fichero.string().c_str());
      return 2;
    }
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
  std::fprintf(stderr, "%zu inputs replayed\n", ficheros.size());
  return 0;
}
