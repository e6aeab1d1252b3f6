#pragma once
// An input stream over bytes already in memory, read in place: the readers take a stream, so
// bytes from a fuzzer or a board about to be saved go through the very code a file does.

#include <istream>
#include <streambuf>
#include <string_view>

class FlujoMemoria : public std::istream {
 public:
  // The bytes must outlive the stream.
  explicit FlujoMemoria(std::string_view bytes) : std::istream(nullptr), buffer_(bytes) {
    rdbuf(&buffer_);
  }
  FlujoMemoria(const FlujoMemoria&) = delete;
  FlujoMemoria& operator=(const FlujoMemoria&) = delete;

 private:
  class Buffer : public std::streambuf {
   public:
    explicit Buffer(std::string_view bytes) {
      // The get area is never written through.
      char* inicio = const_cast<char*>(bytes.data());
      setg(inicio, inicio, inicio + bytes.size());
    }

   protected:
    pos_type seekoff(off_type desplazamiento, std::ios_base::seekdir desde,
                     std::ios_base::openmode modo) override {
      if (!(modo & std::ios_base::in)) return pos_type(off_type(-1));
      const off_type base = desde == std::ios_base::beg   ? 0
                            : desde == std::ios_base::cur ? off_type(gptr() - eback())
                                                          : off_type(egptr() - eback());
      const off_type destino = base + desplazamiento;
      if (destino < 0 || destino > off_type(egptr() - eback())) return pos_type(off_type(-1));
      setg(eback(), eback() + destino, egptr());
      return pos_type(destino);
    }
    pos_type seekpos(pos_type posicion, std::ios_base::openmode modo) override {
      return seekoff(off_type(posicion), std::ios_base::beg, modo);
    }
  };
  Buffer buffer_;
};
