#include "ini.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "errores.h"
#include "texto.h"

namespace {

std::string_view Recortar(std::string_view s) {
  const auto blanco = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blanco(s.front())) s.remove_prefix(1);
  while (!s.empty() && blanco(s.back())) s.remove_suffix(1);
  return s;
}

std::string Minusculas(std::string_view s) {
  std::string salida(s);
  std::transform(salida.begin(), salida.end(), salida.begin(),
                 [](unsigned char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : char(c); });
  return salida;
}

// A value wrapped in matching quotes loses them, as the platform's reader did.
std::string_view SinComillas(std::string_view valor) {
  if (valor.size() >= 2 && (valor.front() == '"' || valor.front() == '\'') &&
      valor.back() == valor.front())
    return valor.substr(1, valor.size() - 2);
  return valor;
}

}  // namespace

FicheroIni FicheroIni::DesdeTexto(std::string_view texto) {
  FicheroIni ini;
  if (texto.substr(0, 3) == "\xEF\xBB\xBF") texto.remove_prefix(3);
  Seccion* actual = nullptr;
  while (!texto.empty()) {
    const std::size_t fin = texto.find('\n');
    const std::string_view linea = Recortar(texto.substr(0, fin));
    texto.remove_prefix(fin == std::string_view::npos ? texto.size() : fin + 1);
    if (linea.empty() || linea.front() == ';') continue;
    if (linea.front() == '[') {
      const std::size_t cierre = linea.find(']');
      const std::string nombre = Minusculas(Recortar(linea.substr(1, cierre - 1)));
      auto existente = std::find_if(ini.secciones_.begin(), ini.secciones_.end(),
                                    [&](const Seccion& s) { return s.nombre == nombre; });
      if (existente == ini.secciones_.end()) {
        ini.secciones_.push_back({nombre, {}});
        actual = &ini.secciones_.back();
      } else {
        actual = &*existente;
      }
      continue;
    }
    const std::size_t igual = linea.find('=');
    if (actual == nullptr || igual == std::string_view::npos) continue;
    actual->claves.emplace_back(Minusculas(Recortar(linea.substr(0, igual))),
                                std::string(SinComillas(Recortar(linea.substr(igual + 1)))));
  }
  return ini;
}

std::optional<FicheroIni> FicheroIni::Abrir(const std::filesystem::path& fichero) {
  std::error_code error;
  const auto estado = std::filesystem::status(fichero, error);
  if (estado.type() == std::filesystem::file_type::not_found) return std::nullopt;
  const std::string nombre = fichero.string();
  if (!std::filesystem::is_regular_file(estado))
    throw ErrorFichero("The file '" + nombre + "' cannot be read: it is not a regular file.");
  const std::uintmax_t tamano = std::filesystem::file_size(fichero, error);
  if (!error && tamano > tamano_maximo)
    throw ErrorFichero("The file '" + nombre + "' cannot be read: it is larger than " +
                       std::to_string(tamano_maximo >> 20) + " MiB.");
  std::ifstream entrada(fichero, std::ios::binary);
  if (!entrada) throw ErrorFichero("The file '" + nombre + "' cannot be opened for reading.");
  std::string texto;
  if (!error) texto.reserve(tamano);
  texto.assign(std::istreambuf_iterator<char>(entrada), {});
  if (entrada.bad()) throw ErrorFichero("The file '" + nombre + "' could not be read whole.");
  return DesdeTexto(texto);
}

std::optional<std::string> FicheroIni::Leer(std::string_view seccion,
                                            std::string_view clave) const {
  const std::string nombre_seccion = Minusculas(seccion);
  const std::string nombre_clave = Minusculas(clave);
  for (const Seccion& s : secciones_) {
    if (s.nombre != nombre_seccion) continue;
    for (const auto& [k, valor] : s.claves)
      if (k == nombre_clave) return valor;
    return std::nullopt;
  }
  return std::nullopt;
}

std::string FicheroIni::LeerTexto(std::string_view seccion, std::string_view clave,
                                  const std::string& por_defecto) const {
  return Leer(seccion, clave).value_or(por_defecto);
}

std::int32_t FicheroIni::LeerEntero(std::string_view seccion, std::string_view clave,
                                    std::int32_t por_defecto) const {
  const auto valor = Leer(seccion, clave);
  if (!valor) return por_defecto;
  try {
    return ParsearEntero(*valor);
  } catch (const std::invalid_argument&) {
    return por_defecto;
  }
}
