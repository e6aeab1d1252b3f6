#pragma once
// A small reader of INI files as the platform's reader treated them: sections and keys match
// case-insensitively, blanks around keys and values are dropped, lines starting with ";" are
// comments, and the first occurrence of a section or key wins.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How the reader takes one line of a text (without its '\n'): blanks (' ', '\t', '\r') are
// trimmed around the line, its names and its value. A line starting with "[" names a section,
// up to the first "]" or, without one, to its end; one with a "=" is a key, kept only inside
// a section. The views point into `linea`.
struct t_linea_ini {
  enum t_forma { vacia, comentario, seccion, clave, otra };
  t_forma forma = vacia;
  std::string_view nombre;  // the section's or the key's
  std::string_view valor;   // a key's, without the matching quotes around it
  bool cerrada = true;      // a section's "]" was there
  std::string_view resto;   // what follows a section's "]"
};
t_linea_ini LineaIni(std::string_view linea);

// The byte order mark the reader skips at the start of a text.
inline constexpr std::string_view bom_utf8 = "\xEF\xBB\xBF";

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
  // The text as read, its section and key names in lower case (the platform's reader ignored
  // ASCII case) where they stand in it, and an open-addressing table of its keys: every name is
  // a view into `nombres` and every value one into the text. Reading a file costs a few allocations
  // whatever its size, and a look-up the same however many keys it holds. Each key of a section
  // keeps its first value, a repeated section adding to the first.
  struct Entrada {
    std::size_t hash;
    std::string_view seccion, clave, valor;
  };
  struct Contenido {
    explicit Contenido(std::string_view texto);
    // The slot holding the key, or the empty one where it would go.
    std::size_t Hueco(std::size_t hash, std::string_view seccion, std::string_view clave) const;
    const std::string texto;
    std::string nombres;
    std::vector<Entrada> entradas;
    std::vector<std::uint32_t> huecos;  // 1 + index into entradas; 0: empty
  };
  static std::size_t Hash(std::size_t hash_seccion, std::string_view clave);
  const Entrada* Encontrar(std::string_view seccion, std::string_view clave) const;
  std::shared_ptr<const Contenido> contenido_;
};
