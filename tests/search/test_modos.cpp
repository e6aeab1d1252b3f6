// The run's modes and their texts: each text names one mode and back, anything else is refused
// with a text that quotes it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "modos.h"

// The round trip alone would still pass if both directions agreed on wrong words, so the literal
// checks after it pin the texts themselves.
TEST(Modes, TextsRoundTrip) {
  for (t_modo_lambda modo : {t_modo_lambda::constante, t_modo_lambda::por_hormiga})
    EXPECT_EQ(modo, ModoLambdaDeTexto(Texto(modo)));
  for (t_regla regla : {t_regla::combinada, t_regla::dominancia})
    EXPECT_EQ(regla, ReglaDeTexto(Texto(regla)));
  EXPECT_STREQ("aLBD", Texto(t_modo_lambda::constante));
  EXPECT_STREQ("pLBD", Texto(t_modo_lambda::por_hormiga));
  EXPECT_STREQ("RT", Texto(t_regla::combinada));
  EXPECT_STREQ("RD", Texto(t_regla::dominancia));
  EXPECT_STREQ("+r", Texto(t_orden_frente::recursos));
  EXPECT_STREQ("+s", Texto(t_orden_frente::salud));
}

TEST(Modes, RefuseATextOfNoMode) {
  struct Case {
    const char* text;
    bool lambda;  // else a rule
    const char* message;
  };
  // Matching is exact: a wrong first letter, another case, an empty text and a trailing space are
  // all refused, and the message quotes the text unchanged.
  const Case cases[] = {
      {"xLBD", true, "The lambda mode 'xLBD' is neither aLBD nor pLBD."},
      {"albd", true, "The lambda mode 'albd' is neither aLBD nor pLBD."},
      {"", true, "The lambda mode '' is neither aLBD nor pLBD."},
      {"RX", false, "The transition rule 'RX' is neither RT nor RD."},
      {"rt", false, "The transition rule 'rt' is neither RT nor RD."},
      {"RT ", false, "The transition rule 'RT ' is neither RT nor RD."},
  };
  for (const Case& c : cases) {
    try {
      if (c.lambda) {
        ModoLambdaDeTexto(c.text);
      } else {
        ReglaDeTexto(c.text);
      }
      // Reached only when the call did not throw. It records the failure without leaving the loop,
      // so the remaining cases still run.
      ADD_FAILURE() << "'" << c.text << "' was taken";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(c.message, e.what());
    }
  }
}

TEST(Modes, AConstantLambdaFavoursResourcesOnlyAboveOneHalf) {
  // 0.5 is exactly representable as a float, so this hits the boundary itself: one half still goes
  // to health, and the comparison must stay strict.
  EXPECT_EQ(t_orden_frente::salud, OrdenFavorecido(0.5f));
  EXPECT_EQ(t_orden_frente::salud, OrdenFavorecido(0.0f));
  EXPECT_EQ(t_orden_frente::recursos, OrdenFavorecido(0.51f));
  EXPECT_EQ(t_orden_frente::recursos, OrdenFavorecido(1.0f));
}
