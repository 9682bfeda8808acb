// The colour texts the terminals read: names of the table in any case when
// read, the name when written, "$" and eight digits otherwise.
#include "pos_parameters/cores.h"

#include <gtest/gtest.h>

using namespace rg::pdv;

TEST(ColourText, ReadAndWritten)
{
    struct Caso {
        const char* lido;
        std::optional<CorTerminal> valor;
        const char* escrito;
    };
    const Caso casos[] = {
        {"clwhite", 0xFFFFFF, "clWhite"},
        {"CLGRAY", 0x808080, "clGray"},
        {"$00A45200", 0xA45200, "$00A45200"},
        {"$00808080", 0x808080, "clGray"},
        {"$00ffffff", 0xFFFFFF, "clWhite"},
        {"clBtnFace", 0xFF00000F, "clBtnFace"},
        {"-16777201", 0xFF00000F, "clBtnFace"},   // the same colour as a signed number
        {"255", 0x0000FF, "clRed"},
        {"", std::nullopt, nullptr},
        {"azul", std::nullopt, nullptr},
        {"$1FFFFFFFF", std::nullopt, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lido);
        EXPECT_EQ(c.valor, LeCor(QLatin1String(c.lido)));
        if (c.escrito) EXPECT_EQ(QLatin1String(c.escrito), TextoCor(*c.valor));
    }
    // a colour picked as red 0, green 82, blue 164
    EXPECT_EQ(QStringLiteral("$00A45200"), TextoCor(CorDeRGB(0, 82, 164)));
    EXPECT_EQ(QColor(0, 82, 164), CorNaTela(0xA45200));
}
