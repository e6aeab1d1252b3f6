// Every reader of an outside file has a core that reads bytes in memory and a file layer that
// opens the file: both must come to exactly the same on the same bytes, and the file layer must
// refuse by name whatever it cannot read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "configuracion.h"
#include "errores.h"
#include "eventos.h"
#include "exacto.h"
#include "fichero_mapa.h"
#include "fichero_soluciones.h"
#include "flujo_memoria.h"
#include "ini.h"
#include "settings_bits.h"
#include "records.h"
#include "test_support.h"
#include "visor_soluciones.h"

namespace {

// What a reading came to: the message of its refusal, or what it read, as bytes.
std::string Reading(const std::function<std::string()>& read) {
  // Only ErrorFichero counts as a refusal; another exception goes through and fails the test. The
  // two prefixes keep a refusal from being equal to a reading.
  try {
    return "read " + read();
  } catch (const ErrorFichero& error) {
    return std::string("refused: ") + error.what();
  }
}

// A map as the bytes of a map file, so that two readings are compared cell by cell with one string
// comparison.
std::string Bytes(const t_mapa& map) {
  return BytesMapa(map.tablero, map.num_filas, map.num_columnas);
}

// The costs go in as raw bytes, so a difference in the last bit shows. The number of cells
// precedes each path, which keeps the cells of one route from being taken for those of the next.
std::string Bytes(const t_fichero_soluciones& read) {
  std::string bytes(reinterpret_cast<const char*>(&read.lambda), sizeof read.lambda);
  for (const t_solucion& s : read.frente.soluciones) {
    bytes += std::string(reinterpret_cast<const char*>(&s.ff), 8) +
             std::string(reinterpret_cast<const char*>(&s.fs), 8) +
             Record(std::int32_t(s.camino.size()));
    for (const t_celda& cell : s.camino) bytes += CellRecord(cell);
  }
  return bytes;
}

// The separators matter: without them 1, 23 and 12, 3 would give the same text.
std::string Bytes(const t_lista_eventos& events) {
  std::string bytes;
  for (const t_evento& e : events)
    bytes += std::to_string(e.iteracion) + "," + std::to_string(e.accion) + "," +
             std::to_string(e.xactual) + "," + std::to_string(e.yactual) + "," +
             std::to_string(e.xsiguiente) + "," + std::to_string(e.ysiguiente) + ";";
  return bytes;
}

struct Counts {
  int read = 0, refused = 0;
  // Looking for the prefix backwards from position 0 can match only at the start. The conditional
  // names one of the two counters, and that one is incremented.
  void Add(const std::string& outcome) { ++(outcome.rfind("read ", 0) == 0 ? read : refused); }
};

// A good map and the ways its length or its header can be wrong. The cuts are made in steps of 40
// bytes, the size of a record.
std::vector<std::string> MapInputs() {
  const t_tablero board = PaintedBoard(3, 4, tipo_bosque, 2);
  const std::string whole = BytesMapa(board, 3, 4);
  return {whole,
          whole.substr(0, 40 * 6),              // short: the rest stays cleared
          whole.substr(0, 40 * 6 + 17),         // ends inside a record
          whole + std::string(40 * 3, '\x7f'),  // records past the board
          Record(4, 3),                         // header only
          Record(0, 3),
          Record(5, -1),
          Record(1001, 2),
          std::string(39, '\0'),
          ""};
}

// The files are cut and altered from one that the program's own writer made. Route k has k + 1
// cells: route 0 costs 10.5 and 30.25 with one cell, route 2 costs 12.5 and 28.25 with three.
std::vector<std::string> SolutionsInputs(const ScratchDir& dir) {
  t_frente_pareto front;
  for (int k = 0; k < 3; ++k) {
    t_solucion s;
    s.ff = 10.5 + k;
    s.fs = 30.25 - k;
    for (int c = 0; c <= k; ++c) s.camino.push_back(CeldaPintada(c, k, tipo_normal, c));
    front.soluciones.push_back(s);
  }
  // The count is a field of its own that adding to the vector does not update, so it is set by
  // hand before writing.
  front.num_soluciones = 3;
  EscribirFicheroSoluciones(dir / "source.sol", front, 0.7);
  const std::string whole = ReadBytes(dir / "source.sol");
  std::string more = whole;
  const std::int32_t four = 4;
  // Overwrites the count at the start of the file, 3 becoming 4, so the header promises one route
  // more than the file holds.
  std::memcpy(more.data(), &four, 4);
  return {whole,
          whole + std::string(40, '\0'),
          whole.substr(0, whole.size() - 40),
          whole.substr(0, whole.size() - 3),
          more,
          Record(0),
          Record(-1),
          Record(2000000000),
          ""};
}

}  // namespace

TEST(ReadersFromMemory, ComeToExactlyWhatTheirFileLayersComeTo) {
  ScratchDir dir;
  const std::filesystem::path map_file = dir / "m.mpc", sol_file = dir / "s.sol";
  Counts maps, solutions, viewer;
  for (const std::string& bytes : MapInputs()) {
    WriteBytes(map_file, bytes);
    // The filling is what a cell holds when the file ends before reaching it, so the short inputs
    // are read with two different ones.
    for (const t_celda& filling : {CeldaVacia(), t_celda{}}) {
      const std::string from_file = Reading([&] { return Bytes(LeerMapa(map_file, filling)); });
      // The reader from memory also receives the path, because refusals name the file and the two
      // messages must be equal.
      FlujoMemoria in(bytes);
      const std::string from_memory =
          Reading([&] { return Bytes(LeerMapa(in, map_file.string(), filling)); });
      EXPECT_EQ(from_file, from_memory);
      maps.Add(from_file);
    }
  }
  for (const std::string& bytes : SolutionsInputs(dir)) {
    WriteBytes(sol_file, bytes);
    const std::string from_file = Reading([&] { return Bytes(LeerSoluciones(sol_file)); });
    FlujoMemoria in(bytes);
    EXPECT_EQ(from_file, Reading([&] { return Bytes(LeerSoluciones(in, sol_file.string())); }));
    solutions.Add(from_file);
    const std::string viewer_file = Reading([&] { return Bytes(LeerSolucionesVisor(sol_file)); });
    // A new stream over the same bytes, since the reading above has already moved through the
    // first one.
    FlujoMemoria again(bytes);
    EXPECT_EQ(viewer_file,
              Reading([&] { return Bytes(LeerSolucionesVisor(again, sol_file.string())); }));
    viewer.Add(viewer_file);
  }
  // Both outcomes were met, so the comparisons above compared something.
  EXPECT_EQ(8, maps.read);
  EXPECT_EQ(12, maps.refused);
  EXPECT_EQ(2, solutions.read);  // the whole file, and no solution; a record more is refused
  EXPECT_EQ(1, viewer.read);     // the viewer takes only the whole file
}

TEST(ReadersFromMemory, SettingsAndEventsTextsReadAsTheirFiles) {
  ScratchDir dir;
  // Every text goes through both the settings and the events readers, whichever it was written
  // for. The last one has a byte order mark, CRLF line ends, lower-case names and a quoted value.
  const std::string texts[] = {
      "[GORV_Algorithm]\nRHO=0.05\nq0=abc\nALPHA=300\n[Unit]\nAdquisition_Capability=$10\n",
      "[DATOS_EVENTOS]\nNumero_eventos=3\n[EVENTO_1]\nIteracion=4\nAccion=IE\nXactual=2\n"
      "Yactual=1\n[EVENTO_3]\nIteracion=9\nAccion=ZZ\n",
      "", "\xEF\xBB\xBF[gorv_algorithm]\r\nrho = \"0.2\"\r\n"};
  for (const std::string& text : texts) {
    WriteBytes(dir / "tuk_GORV.ini", text);
    MessageRecorder from_file, from_memory;
    EXPECT_EQ(Bits(LeerConfiguracion(dir / "tuk_GORV.ini", from_file)),
              Bits(ConfiguracionDeTexto(text, from_memory)));
    // The messages must agree as well as the values: a setting that is refused has to be reported
    // alike from both sources.
    EXPECT_EQ(from_file.messages, from_memory.messages);
    EXPECT_EQ(Bytes(LeerFicheroEventos(dir / "tuk_GORV.ini")),
              Bytes(LeerEventos(FicheroIni::DesdeTexto(text))));
  }
}

TEST(ReadersFromMemory, ASearchSetUpFromTheMapsBytesIsTheOneFromItsFile) {
  ScratchDir dir;
  t_tablero small = PaintedBoard(6, 6);
  small[1][1].contenido = contenido_origen;
  small[4][4].contenido = contenido_destino;
  t_tablero without_target = PaintedBoard(5, 5);
  without_target[2][2].contenido = contenido_origen;
  const std::string maps[] = {ReadBytes(std::filesystem::path(GORV_EXAMPLES_DIR) / "hills30.mpc"),
                              BytesMapa(small, 6, 6), BytesMapa(without_target, 5, 5),
                              Record(3, 0)};
  int fronts = 0, refusals = 0;
  for (const std::string& bytes : maps) {
    WriteBytes(dir / "m.mpc", bytes);
    t_parametros_gorv p;
    p.fichero_mapa = (dir / "m.mpc").string();
    const t_configuracion settings;
    // Messages, and the refusal of the map reader as the last one.
    const auto front = [&](MessageRecorder& messages) -> std::optional<t_frente_exacto> {
      // Turns the map reader's exception into a message and an empty result, so that every way of
      // failing can be compared in the same form.
      try {
        return CalcularFrenteExacto(p, settings, messages);
      } catch (const ErrorFichero& error) {
        messages.show(error.what());
        return std::nullopt;
      }
    };
    MessageRecorder file_messages, memory_messages;
    const auto from_file = front(file_messages);
    // Set only after the reading from the file. The lambda holds p by reference, so the second
    // call sees the bytes, while fichero_mapa stays the same for the messages.
    p.bytes_mapa = bytes;
    const auto from_memory = front(memory_messages);
    EXPECT_EQ(file_messages.messages, memory_messages.messages);
    // Fatal, because both results are dereferenced below after testing only the first.
    ASSERT_EQ(from_file.has_value(), from_memory.has_value());
    // Adds 1 for a map that gave at least one message.
    refusals += !file_messages.messages.empty();
    if (!from_file) continue;
    fronts += !from_file->soluciones.empty();
    ASSERT_EQ(from_file->soluciones.size(), from_memory->soluciones.size());
    for (std::size_t k = 0; k < from_file->soluciones.size(); ++k) {
      // Compared without a tolerance: the same bytes must lead to the same calculation, not to a
      // close one.
      EXPECT_EQ(from_file->soluciones[k].ff, from_memory->soluciones[k].ff);
      EXPECT_EQ(from_file->soluciones[k].fs, from_memory->soluciones[k].fs);
      EXPECT_EQ(from_file->soluciones[k].camino.size(), from_memory->soluciones[k].camino.size());
    }
  }
  // The four maps split into two with a front and two with a message, so neither outcome goes
  // untested.
  EXPECT_EQ(2, fronts);
  EXPECT_EQ(2, refusals);  // no target; a header of no rows
}

TEST(FileLayers, RefuseByNameWhatTheyCannotRead) {
  ScratchDir dir;
  // Opening a pipe that has no writer normally blocks, so a reader that did not refuse it would
  // hang the test instead of failing it.
  ASSERT_EQ(0, ::mkfifo((dir / "pipe").c_str(), 0600));
  std::filesystem::create_directory(dir / "folder");
  // Larger than the settings and events files may be, without taking the space.
  WriteBytes(dir / "large.ini", "");
  // One byte over the limit, the smallest size that must be refused.
  std::filesystem::resize_file(dir / "large.ini", FicheroIni::tamano_maximo + 1);
  // A file whose reading fails with an input/output error.
  std::vector<std::filesystem::path> files = {dir / "pipe", dir / "folder", "/proc/self/mem",
                                              dir / "large.ini"};
  if (::geteuid() != 0) {  // mode bits do not stop root
    WriteBytes(dir / "locked", "[a]\nb=c\n");
    ::chmod((dir / "locked").c_str(), 0);
    files.push_back(dir / "locked");
  }
  // Wraps each reader in the same signature and drops what it returns, since only the manner of
  // refusing matters here.
  const std::vector<std::pair<const char*, std::function<void(const std::filesystem::path&)>>>
      readers = {
          {"map", [](const auto& f) { LeerMapa(f); }},
          {"solutions", [](const auto& f) { LeerSoluciones(f); }},
          {"viewer", [](const auto& f) { LeerSolucionesVisor(f); }},
          {"ini", [](const auto& f) { FicheroIni::Abrir(f); }},
          {"events", [](const auto& f) { LeerFicheroEventos(f); }},
          {"settings",
           [](const auto& f) {
             // The settings reader does not throw: it gives a message and returns the defaults.
             // Once both are confirmed, the message is thrown as an ErrorFichero, so the loop
             // below can check it like the others.
             MessageRecorder messages;
             const t_configuracion read = LeerConfiguracion(f, messages);
             if (messages.messages.size() != 1 || Bits(read) != Bits(t_configuracion{}))
               throw std::logic_error("no single message, or not the defaults");
             throw ErrorFichero(messages.messages[0]);
           }},
      };
  for (const auto& [reader, read] : readers) {
    for (const std::filesystem::path& file : files) {
      // The large file is within the binary readers' means: they read what its header asks.
      if (file == dir / "large.ini" && std::string(reader) != "ini" &&
          std::string(reader) != "events" && std::string(reader) != "settings")
        continue;
      try {
        read(file);
        // Records the failure and goes on, so one bad pair of reader and file does not hide the
        // rest.
        ADD_FAILURE() << reader << " read " << file;
      } catch (const ErrorFichero& error) {
        // The path is looked for with its quotes, so a message giving only part of it does not
        // pass.
        EXPECT_NE(std::string::npos, std::string(error.what()).find("'" + file.string() + "'"))
            << reader << ": " << error.what();
      } catch (const std::exception& error) {
        ADD_FAILURE() << reader << " on " << file << " threw something else: " << error.what();
      }
    }
  }
  // A missing file: the binary readers refuse it, the settings and events have none.
  EXPECT_THROW(LeerMapa(dir / "absent"), ErrorFichero);
  EXPECT_THROW(LeerSolucionesVisor(dir / "absent"), ErrorFichero);
  // An absent file gives an empty optional, whereas one that exists but cannot be read throws, so
  // callers can tell the two apart.
  EXPECT_FALSE(FicheroIni::Abrir(dir / "absent").has_value());
  EXPECT_TRUE(LeerFicheroEventos(dir / "absent").empty());
}
