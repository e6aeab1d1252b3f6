/*
 * Computes SHA-256 digests through OpenSSL's EVP interface. Both functions pass their bytes to a
 * Resumen and end with its Hex, the file one block by block so that a large file is never held
 * whole in memory.
 */
#include "huella.h"

#include <openssl/evp.h>

#include <fstream>
#include <memory>

#include "errores.h"
#include "fichero_seguro.h"

namespace {

class Resumen {
 public:
  Resumen() : contexto_(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
    if (!contexto_ || EVP_DigestInit_ex(contexto_.get(), EVP_sha256(), nullptr) != 1)
      throw std::runtime_error("SHA-256 is not available");
  }
  void Anadir(const char* bytes, std::size_t n) { EVP_DigestUpdate(contexto_.get(), bytes, n); }
  // Finishes the digest, so it may be called once, after the last Anadir.
  std::string Hex() {
    unsigned char resumen[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_DigestFinal_ex(contexto_.get(), resumen, &n);
    static const char digitos[] = "0123456789abcdef";
    std::string texto;
    for (unsigned int i = 0; i < n; ++i) {
      // High half first: the byte 0xa7 becomes "a7".
      texto += digitos[resumen[i] >> 4];
      texto += digitos[resumen[i] & 15];
    }
    return texto;
  }

 private:
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> contexto_;
};

}  // namespace

std::string HuellaTexto(std::string_view bytes) {
  Resumen resumen;
  resumen.Anadir(bytes.data(), bytes.size());
  return resumen.Hex();
}

std::string HuellaFichero(const std::filesystem::path& fichero) {
  const auto rechazar = [&](const std::string& motivo) {
    throw ErrorFichero("The file '" + fichero.string() + "' cannot be read: " + motivo + ".");
  };
  std::ifstream entrada = AbrirParaLeer(fichero, rechazar);
  Resumen resumen;
  char bloque[1 << 16];
  // The last, short block makes read fail but still has bytes to count: 70000 bytes arrive as
  // 65536 and then 4464.
  while (entrada.read(bloque, sizeof bloque) || entrada.gcount() > 0)
    resumen.Anadir(bloque, std::size_t(entrada.gcount()));
  // The loop ends alike at the end of the file and on an error; bad() tells the error apart.
  if (entrada.bad()) rechazar("a read failed");
  return resumen.Hex();
}
