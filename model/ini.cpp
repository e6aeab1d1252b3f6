/*
 * Reads INI text once into an index of its keys that does not change afterwards, and answers
 * look-ups from it. Text comes in through DesdeTexto, directly or by way of Abrir; the Contenido
 * constructor cuts it into lines, has LineaIni classify them and enters the keys in a hash table.
 * Look-ups fold, hash and probe as that constructor does, so those steps must change together.
 * Entries are views into strings of the same Contenido and are valid only while it lives.
 */
#include "ini.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>

#include "errores.h"
#include "texto.h"

namespace {

// The blanks trimmed around names and values, by table: every line is trimmed three times.
constexpr std::array<bool, 256> blancos = [] {
  std::array<bool, 256> tabla{};
  tabla[' '] = tabla['\t'] = tabla['\r'] = true;
  return tabla;
}();

std::string_view Recortar(std::string_view s) {
  // char may be signed, so a byte such as 0xEF has to become 239 before it indexes the table, not
  // -17.
  const auto blanco = [](char c) { return blancos[static_cast<unsigned char>(c)]; };
  while (!s.empty() && blanco(s.front())) s.remove_prefix(1);
  while (!s.empty() && blanco(s.back())) s.remove_suffix(1);
  return s;
}

// A value wrapped in matching quotes loses them, as the platform's reader did.
std::string_view SinComillas(std::string_view valor) {
  if (valor.size() >= 2 && (valor.front() == '"' || valor.front() == '\'') &&
      valor.back() == valor.front())
    return valor.substr(1, valor.size() - 2);
  return valor;
}

// Lower case of ASCII letters only, as the platform's reader folded names; without a branch.
void Plegar(std::string_view texto, char* salida) {
  // The unsigned cast makes one comparison cover both ends of the range: 'A' gives 0 and gains 32,
  // '[' gives 26 and stays, '@' gives -1, which wraps to 255 and stays.
  std::transform(texto.begin(), texto.end(), salida,
                 [](char c) { return char(c + 32 * (static_cast<unsigned char>(c - 'A') < 26)); });
}

std::string Minusculas(std::string_view texto) {
  std::string salida(texto.size(), '\0');
  Plegar(texto, salida.data());
  return salida;
}

}  // namespace

t_linea_ini LineaIni(std::string_view texto) {
  t_linea_ini linea;
  const std::string_view recortada = Recortar(texto);
  if (recortada.empty()) return linea;
  if (recortada.front() == ';') {
    linea.forma = t_linea_ini::comentario;
  } else if (recortada.front() == '[') {
    const std::size_t cierre = recortada.find(']');
    linea.forma = t_linea_ini::seccion;
    // Without a "]" cierre is npos, and npos - 1 as a length makes substr run to the end: "[red"
    // names "red".
    linea.nombre = Recortar(recortada.substr(1, cierre - 1));
    linea.cerrada = cierre != std::string_view::npos;
    if (linea.cerrada) linea.resto = recortada.substr(cierre + 1);
  } else if (const std::size_t igual = recortada.find('='); igual != std::string_view::npos) {
    linea.forma = t_linea_ini::clave;
    linea.nombre = Recortar(recortada.substr(0, igual));
    // Trimmed before the quotes go, so blanks inside them survive. The first "=" divides: "a=b=c"
    // has the value "b=c".
    linea.valor = SinComillas(Recortar(recortada.substr(igual + 1)));
  } else {
    linea.forma = t_linea_ini::otra;
  }
  return linea;
}

std::size_t FicheroIni::Hash(std::size_t hash_seccion, std::string_view clave) {
  return hash_seccion ^ (std::hash<std::string_view>{}(clave) + 0x9e3779b97f4a7c15u +
                         (hash_seccion << 6) + (hash_seccion >> 2));
}

std::size_t FicheroIni::Contenido::Hueco(std::size_t hash, std::string_view seccion,
                                         std::string_view clave) const {
  // The size is a power of two (16, then doubled), so the mask stands in for a remainder: with 16
  // slots, hash 35 starts at slot 3.
  const std::size_t mascara = huecos.size() - 1;
  std::size_t i = hash & mascara;
  // Ends because the table is at most half full; past the last slot it wraps to 0.
  for (; huecos[i] != 0; i = (i + 1) & mascara) {
    const Entrada& entrada = entradas[huecos[i] - 1];
    if (entrada.hash == hash && entrada.seccion == seccion && entrada.clave == clave) break;
  }
  return i;
}

FicheroIni::Contenido::Contenido(std::string_view texto_leido) : texto(texto_leido) {
  // A view of the member, not of the argument: the values stored below point into it after the
  // caller's text is gone.
  const std::string_view original = texto;
  // A name is folded into `nombres` where it stands in the text.
  nombres.resize(original.size());
  // Byte 40 of the text folds into byte 40 of nombres, which must not be resized from here on, or
  // earlier names would dangle.
  const auto nombre = [&](std::string_view trozo) {
    const std::size_t inicio = std::size_t(trozo.data() - original.data());
    Plegar(trozo, nombres.data() + inicio);
    return std::string_view(nombres.data() + inicio, trozo.size());
  };
  // The table grows with the keys, kept at most half full; it is not sized by the lines, which
  // may be millions of blank or repeated ones.
  huecos.assign(16, 0);
  const auto crecer = [&] {
    huecos.assign(2 * huecos.size(), 0);
    const std::size_t mascara = huecos.size() - 1;
    for (std::size_t k = 0; k < entradas.size(); ++k) {
      std::size_t i = entradas[k].hash & mascara;
      while (huecos[i] != 0) i = (i + 1) & mascara;
      huecos[i] = std::uint32_t(k + 1);
    }
  };

  std::string_view resto = original;
  // Left in, the mark would keep a first line such as "[a]" from starting with "[", and its keys
  // would be lost.
  if (resto.starts_with(bom_utf8)) resto.remove_prefix(bom_utf8.size());
  // Empty until a section line appears, which is not the same as a section with an empty name,
  // "[]", whose keys are kept.
  std::optional<std::string_view> seccion;
  std::size_t hash_seccion = 0;
  while (!resto.empty()) {
    const std::size_t fin = resto.find('\n');
    const t_linea_ini linea = LineaIni(resto.substr(0, fin));
    resto.remove_prefix(fin == std::string_view::npos ? resto.size() : fin + 1);
    if (linea.forma == t_linea_ini::seccion) {
      seccion = nombre(linea.nombre);
      hash_seccion = std::hash<std::string_view>{}(*seccion);
      continue;
    }
    if (!seccion || linea.forma != t_linea_ini::clave) continue;
    const std::string_view clave = nombre(linea.nombre);
    const std::size_t hash = Hash(hash_seccion, clave);
    // A repeated key is dropped before it is stored, so crecer can look for empty slots without
    // comparing names.
    if (huecos[Hueco(hash, *seccion, clave)] != 0) continue;
    entradas.push_back({hash, *seccion, clave, linea.valor});
    // The ninth key makes 18 > 16 and doubles the table. crecer has then already placed the new
    // entry, and the Hueco below finds it and writes the same number again; otherwise it finds the
    // empty slot.
    if (2 * entradas.size() > huecos.size()) crecer();
    huecos[Hueco(hash, *seccion, clave)] = std::uint32_t(entradas.size());
  }
}

FicheroIni FicheroIni::DesdeTexto(std::string_view texto) {
  FicheroIni ini;
  ini.contenido_ = std::make_shared<const Contenido>(texto);
  return ini;
}

std::optional<FicheroIni> FicheroIni::Abrir(const std::filesystem::path& fichero) {
  std::error_code error;
  // A status that cannot be had is not not_found, so it falls to the regular-file error below
  // rather than passing for a missing file.
  const auto estado = std::filesystem::status(fichero, error);
  if (estado.type() == std::filesystem::file_type::not_found) return std::nullopt;
  const std::string nombre = fichero.string();
  if (!std::filesystem::is_regular_file(estado))
    throw ErrorFichero("The file '" + nombre + "' cannot be read: it is not a regular file.");
  const std::uintmax_t tamano = std::filesystem::file_size(fichero, error);
  const auto demasiado_grande = [&] {
    return ErrorFichero("The file '" + nombre + "' cannot be read: it is larger than " +
                        std::to_string(tamano_maximo >> 20) + " MiB.");
  };
  if (!error && tamano > tamano_maximo) throw demasiado_grande();
  std::ifstream entrada(fichero, std::ios::binary);
  if (!entrada) throw ErrorFichero("The file '" + nombre + "' cannot be opened for reading.");
  // In blocks, by read(), which turns a failing device into the stream's bad state instead of
  // an exception; the limit holds also for a file that grows, or says it is empty, meanwhile.
  std::string texto;
  // After a failed file_size, tamano is no real size and must not be reserved.
  if (!error) texto.reserve(tamano);
  std::array<char, 1 << 16> bloque;
  // The last, short block puts the stream in a failed state yet still counts in gcount, so it is
  // appended before the loop tests the stream.
  do {
    entrada.read(bloque.data(), bloque.size());
    texto.append(bloque.data(), std::size_t(entrada.gcount()));
    if (texto.size() > tamano_maximo) throw demasiado_grande();
  } while (entrada);
  // The ordinary end of a file sets eof and fail, not bad.
  if (entrada.bad()) throw ErrorFichero("The file '" + nombre + "' could not be read whole.");
  return DesdeTexto(texto);
}

const FicheroIni::Entrada* FicheroIni::Encontrar(std::string_view seccion,
                                                 std::string_view clave) const {
  if (!contenido_) return nullptr;
  // The names callers look up are short: they fold on the stack.
  constexpr std::size_t corto = 64;
  std::array<char, corto> seccion_corta, clave_corta;
  std::string seccion_larga, clave_larga;
  const auto plegada = [](std::string_view nombre, std::array<char, corto>& corta,
                          std::string& larga) -> std::string_view {
    if (nombre.size() > corto) return larga = Minusculas(nombre);
    Plegar(nombre, corta.data());
    return {corta.data(), nombre.size()};
  };
  const std::string_view s = plegada(seccion, seccion_corta, seccion_larga);
  const std::string_view c = plegada(clave, clave_corta, clave_larga);
  const std::size_t i = contenido_->Hueco(Hash(std::hash<std::string_view>{}(s), c), s, c);
  const std::uint32_t hueco = contenido_->huecos[i];
  return hueco == 0 ? nullptr : &contenido_->entradas[hueco - 1];
}

std::optional<std::string> FicheroIni::Leer(std::string_view seccion,
                                            std::string_view clave) const {
  const Entrada* entrada = Encontrar(seccion, clave);
  if (entrada == nullptr) return std::nullopt;
  return std::string(entrada->valor);
}

std::string FicheroIni::LeerTexto(std::string_view seccion, std::string_view clave,
                                  const std::string& por_defecto) const {
  // A key present with an empty value gives the empty text, not the default.
  return Leer(seccion, clave).value_or(por_defecto);
}

std::int32_t FicheroIni::LeerEntero(std::string_view seccion, std::string_view clave,
                                    std::int32_t por_defecto) const {
  const Entrada* entrada = Encontrar(seccion, clave);
  if (entrada == nullptr) return por_defecto;
  return EnteroDeTexto(entrada->valor).value_or(por_defecto);
}
