// The list of searches: each id once, the names of a series' files, the values each search
// takes, and the report tag the search's own files carry.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <stdexcept>

#include "registro.h"
#include "search_fixture.h"

namespace {

// Checks the table Busquedas() returns and the two lookups by id over it, Busqueda and
// PosicionBusqueda. The tests pin the ids and their order, then the suffix a search gives the
// files of a series, then the values it takes, and at the end run each search that makes series on
// a small map to hold its report names against the registered tag. The name data here is shared by
// the suffix cases; nothing else passes from test to test, so they can run in any order.
const t_nombre_serie window_defaults{"RT", "aLBD", "", "500", "20", "rs"};

bool Takes(const t_busqueda_registrada& search, t_valor value) {
  return std::find(search.valores.begin(), search.valores.end(), value) != search.valores.end();
}

}  // namespace

TEST(Registry, ListsEverySearchOnceAndFindsItById) {
  std::vector<std::string> ids;
  for (const t_busqueda_registrada& b : Busquedas()) ids.push_back(b.id);
  // The six searches and the exact front in the command line's order, the front last; a search
  // added later has its place among them by its CMake line.
  const std::vector<std::string> known{"gorv",  "gorv4",  "mono", "moacs",
                                       "biant", "greedy", "exact"};
  std::vector<std::string> listed;
  // Keeps the known ids in the registry's own order, so an unknown newcomer is passed over, while
  // a known id that is missing, moved or repeated makes the comparison below fail.
  std::copy_if(ids.begin(), ids.end(), std::back_inserter(listed), [&](const std::string& id) {
    return std::find(known.begin(), known.end(), id) != known.end();
  });
  EXPECT_EQ(known, listed);
  EXPECT_EQ("exact", ids.back());
  EXPECT_EQ(ids.size(), std::set<std::string>(ids.begin(), ids.end()).size()) << "an id twice";
  for (std::size_t i = 0; i < ids.size(); ++i) {
    EXPECT_EQ(i, PosicionBusqueda(ids[i]));
    // Addresses are compared, not contents: the lookup must give the table's own entry, and
    // Busquedas() the same table at each call.
    EXPECT_EQ(&Busquedas()[i], &Busqueda(ids[i]));
  }
  std::set<std::string> captions;
  for (const t_busqueda_registrada& b : Busquedas()) captions.insert(b.titulo);
  EXPECT_EQ(ids.size(), captions.size());
  EXPECT_EQ(std::string("GORV 4"), Busqueda("gorv4").titulo);
}

TEST(Registry, RefusesAnUnknownId) {
  try {
    Busqueda("gorv5");
    FAIL() << "an unknown id was found";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ("unknown algorithm 'gorv5'", e.what());
  }
  EXPECT_THROW(PosicionBusqueda(""), std::invalid_argument);
  EXPECT_THROW(Busqueda("GORV"), std::invalid_argument) << "ids are not captions";
}

TEST(Registry, NamesTheFilesOfASeriesByItsOwnRule) {
  struct Case {
    const char* id;
    t_nombre_serie name;
    std::int32_t seed;
    const char* suffix;
  };
  // The numbers are texts here: "0500" must come out as 0500it, so a suffix that parsed and
  // printed the count again would fail.
  const t_nombre_serie local_search{"RD", "pLBD", ",LS(10)", "0500", "7", "+s"};
  // With local_search and seed -3, gorv joins rule, local search, seed, iterations, ants and the
  // "+s" part, then the lambda mode: RD,LS(10),s-3,0500it,7a,+s_pLBD. The gorv4 suffix drops the
  // lambda mode, moacs and biant put a name of their own in the rule's place, and greedy keeps
  // just its name, the seed and the iterations.
  const Case cases[] = {
      {"gorv", window_defaults, 1, " [RT,s1,500it,20a,rs_aLBD].sol"},
      {"gorv", local_search, -3, " [RD,LS(10),s-3,0500it,7a,+s_pLBD].sol"},
      {"gorv4", window_defaults, 1, " [RT,s1,500it,20a,rs].sol"},
      {"gorv4", local_search, 2, " [RD,LS(10),s2,0500it,7a,+s].sol"},
      {"mono", window_defaults, 1, " [monoGORV,s1,500it,20a,rs].sol"},
      {"moacs", window_defaults, 1, " [MOACS,s1,500it,20a,rs].sol"},
      {"moacs", local_search, 9, " [MOACS,LS(10),s9,0500it,7a,+s].sol"},
      {"biant", local_search, 9, " [BiAnt,LS(10),s9,0500it,7a,+s].sol"},
      {"greedy", window_defaults, 1, " [GRDYMO,s1,500it].sol"},
      {"greedy", local_search, 4, " [GRDYMO,s4,0500it].sol"},
  };
  for (const Case& c : cases) {
    const t_busqueda_registrada& search = Busqueda(c.id);
    ASSERT_TRUE(search.HaceSeries()) << c.id;
    EXPECT_EQ(c.suffix, search.sufijo_serie(c.name, c.seed)) << c.id;
  }
  EXPECT_FALSE(Busqueda("exact").HaceSeries()) << "the exact front does not depend on a seed";
}

TEST(Registry, EachSearchTakesItsOwnValuesInItsOwnOrder) {
  for (const t_busqueda_registrada& b : Busquedas()) {
    const std::set<t_valor> distinct(b.valores.begin(), b.valores.end());
    EXPECT_EQ(b.valores.size(), distinct.size()) << b.id << ": a value taken twice";
    EXPECT_EQ(t_valor::mapa, b.valores.front()) << b.id;
  }
  // The loop above has ruled out repeats, so the sizes compared from here on count distinct
  // values.
  for (const char* id : {"gorv", "gorv4"})
    EXPECT_EQ(std::size_t(num_valores), Busqueda(id).valores.size()) << id;
  for (const char* id : {"moacs", "biant"}) {
    EXPECT_FALSE(Takes(Busqueda(id), t_valor::regla)) << id;
    EXPECT_EQ(std::size_t(num_valores - 1), Busqueda(id).valores.size()) << id;
  }
  const t_busqueda_registrada& mono = Busqueda("mono");
  EXPECT_FALSE(Takes(mono, t_valor::modo_lambda));
  EXPECT_FALSE(Takes(mono, t_valor::regla));
  EXPECT_EQ(
      (std::vector<t_valor>{t_valor::mapa, t_valor::radio, t_valor::iteraciones, t_valor::lambda}),
      std::vector<t_valor>(mono.valores.begin(), mono.valores.begin() + 4))
      << "monoGORV converts the iterations before lambda";
  const t_busqueda_registrada& greedy = Busqueda("greedy");
  for (t_valor v :
       {t_valor::modo_lambda, t_valor::regla, t_valor::hormigas, t_valor::busqueda_local,
        t_valor::rondas_bl, t_valor::enemigos_conocidos, t_valor::pasos_enemigos})
    EXPECT_FALSE(Takes(greedy, v)) << int(v);
  EXPECT_EQ(std::size_t(11), greedy.valores.size());
  EXPECT_EQ(std::size_t(5), Busqueda("exact").valores.size());
  EXPECT_FALSE(Takes(Busqueda("exact"), t_valor::semilla));
}

// The tag in the registry is the one the search's report files carry.
TEST(Registry, EverySearchReportsUnderItsRegisteredTag) {
  for (const t_busqueda_registrada& b : Busquedas()) {
    if (!b.HaceSeries()) continue;
    ScratchDir dir;
    // Reports land in the current folder, so each search gets a fresh one. Declared after dir,
    // this object is destroyed before it.
    InDirectory here(dir.path());
    MessageRecorder messages;
    t_parametros_gorv p;
    p.fichero_mapa = std::string(GORV_EXAMPLES_DIR) + "/hills30.mpc";
    p.fichero_soluciones = (dir / "run.sol").string();
    p.num_iteraciones = 3;
    p.num_hormigas = 3;
    p.varias_ejecuciones = true;
    b.entrada(p, t_configuracion{}, messages, nullptr);
    std::vector<std::string> reports;
    for (const std::string& name : FilesIn(dir.path()))
      if (name.ends_with(".txt")) reports.push_back(name);
    // Without this, a search that wrote no report would pass, as the loop below would have nothing
    // to check.
    ASSERT_FALSE(reports.empty()) << b.id;
    for (const std::string& name : reports)
      EXPECT_EQ(0u, name.find(std::string("[hills30] BestF") + b.etiqueta + "_")) << name;
  }
}
