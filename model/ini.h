#pragma once
// A small reader of INI files as the platform's reader treated them: sections and keys match
// case-insensitively, blanks around keys and values are dropped, lines starting with ";" are
// comments, and the first occurrence of a section or key wins.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class FicheroIni {
 public:
  // Larger files are refused: no sane settings or events file comes near it.
  static constexpr std::uintmax_t tamano_maximo = 16u << 20;

  static FicheroIni DesdeTexto(std::string_view texto);
  // nullopt when the file does not exist; ErrorFichero when it exists but cannot be read.
  static std::optional<FicheroIni> Abrir(const std::filesystem::path& fichero);

  std::optional<std::string> Leer(std::string_view seccion, std::string_view clave) const;
  std::string LeerTexto(std::string_view seccion, std::string_view clave,
                        const std::string& por_defecto) const;
  // The default also when the value is not a whole number.
  std::int32_t LeerEntero(std::string_view seccion, std::string_view clave,
                          std::int32_t por_defecto) const;

 private:
  struct Seccion {
    std::string nombre;                                       // lower case
    std::vector<std::pair<std::string, std::string>> claves;  // key in lower case, value
  };
  std::vector<Seccion> secciones_;
};
