// Every input box a command asks a number in, driven with the texts of the
// number boxes' table, one row a prompt: the number it takes for each text, or
// its refusal in the position editor's words, after which it asks again with
// the text as typed (here cancelled: nothing is taken).

#include "calculation/TForm1OpenCloseSbornik.h"
#include "pricechecks/RegionPriceScope.h"
#include "regions/TForm1TekRayons.h"
#include "support/TestUi.h"
#include "transport/TForm1CheckTranspRashod.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>

using namespace testing_support;

// Named: the number boxes' table shares these names in one unit.
namespace number_prompts {

enum Typed { Letters, Comma, Exponent, MinusZero, Empty, TypedCount };
const std::array<const char*, TypedCount> kTyped = {"abc", "1,5", "1e3", "-0", ""};
constexpr const char* Refused = nullptr;
// The command ends without a word, as on Cancel.
const char* const Ends = "<ends>";

struct NumberPrompt {
    const char* command; // whose prompt
    const char* asked;   // "caption|prompt"
    const char* field;   // the name the refusal gives
    // What the prompt takes of "abc", "1,5", "1e3", "-0" and "".
    std::array<const char*, TypedCount> readings;
    // Asks over the offered text: the number taken, nullopt when nothing was.
    std::function<std::optional<QString>(QString offered)> ask;
};

// A percentage of the transport costs check against a second base.
NumberPrompt transportRow(const char* asked, const char* name)
{
    return {"TForm1CheckTranspRashod",
            asked,
            name,
            {Refused, "1.5", Refused, "0", Refused},
            [name](QString text) -> std::optional<QString> {
                if (!TForm1CheckTranspRashod::AskPercent(QString::fromUtf8(name), text))
                    return std::nullopt;
                return text;
            }};
}

const std::vector<NumberPrompt>& prompts()
{
    static const std::vector<NumberPrompt> rows = {
        transportRow("Ввод значения|Процент расхождения ТР:", "Процент расхождения ТР"),
        transportRow("Ввод значения|Процент расхождения С1:", "Процент расхождения С1"),
        {"RegionPriceScope",
         "Ввод значения|Процент расхождения цен:",
         "Процент расхождения цен",
         {Refused, "1.5", Refused, "0", Refused},
         [](QString text) -> std::optional<QString> {
             struct Dialogs : RegionPricesDialogPort {
                 std::vector<RegionState::sRayon> runSelectRayons() override { return {}; }
                 bool runSelectVidCena(VidCenaParams&) override { return false; }
             } dialogs;
             if (!dialogs.runPercentInput(text))
                 return std::nullopt;
             return text;
         }},
        // A whole number of regions; a blank answer ends the command.
        {"TForm1TekRayons",
         "Количество районов|Количество районов с текущими ценами:",
         "Количество районов",
         {Refused, Refused, Refused, "0", Ends},
         [](QString) -> std::optional<QString> {
             const std::optional<int> n = TForm1TekRayons::AskCount();
             return n ? std::optional<QString>(QString::number(*n)) : std::nullopt;
         }},
        {"TForm1OpenCloseSbornik",
         "Ввод значения|Коэффициент к лимитированным затратам:",
         "Коэффициент к лимитированным затратам",
         {Refused, "1.5", Refused, "0", Refused},
         [](QString text) -> std::optional<QString> {
             if (!TForm1OpenCloseSbornik::AskKoef(QStringLiteral("Коэффициент к лимитированным затратам:"), text))
                 return std::nullopt;
             return text;
         }},
    };
    return rows;
}

TEST(NumberPrompts, EachPromptTakesANumberAndAsksAgainOnTheRest)
{
    for (const NumberPrompt& row : prompts()) {
        SCOPED_TRACE(std::string(row.command) + " " + row.asked);
        for (int c = 0; c < TypedCount; ++c) {
            const QString typed = QString::fromLatin1(kTyped[size_t(c)]);
            SCOPED_TRACE("typed \"" + typed.toStdString() + "\"");
            ScopedScriptedUi ui;
            const char* expected = row.readings[size_t(c)];
            ui.inputs.expect(typed);
            if (expected == Refused) {
                ui.inputs.expect(std::nullopt);
                ui.messages.expect(typed.isEmpty()
                                       ? QStringLiteral("Не задано значение поля %1").arg(QString::fromUtf8(row.field))
                                       : QStringLiteral("Значение \"%1\" поля %2 не является")
                                             .arg(typed, QString::fromUtf8(row.field)));
            }
            const std::optional<QString> reading = row.ask(QStringLiteral("2"));
            EXPECT_EQ(ui.inputs.pending(), 0);
            EXPECT_EQ(ui.messages.pending(), 0);
            if (expected == Refused) {
                EXPECT_FALSE(reading);
                ASSERT_EQ(ui.messages.shown().size(), 1);
                EXPECT_EQ(ui.messages.shown().back().icon, ui::MsgIcon::Warning);
                EXPECT_EQ(ui.inputs.asked(), QStringList(2, QString::fromUtf8(row.asked)));
            } else if (expected == Ends) {
                EXPECT_FALSE(reading);
                EXPECT_TRUE(ui.messages.shown().isEmpty());
            } else {
                EXPECT_EQ(reading.value_or(QStringLiteral("<none>")), QString::fromUtf8(expected));
                EXPECT_TRUE(ui.messages.shown().isEmpty());
                EXPECT_EQ(ui.inputs.asked(), QStringList{QString::fromUtf8(row.asked)});
            }
        }
    }
}

TEST(NumberPrompts, ARefusedTextIsAskedAgainUntilANumberIsTyped)
{
    for (const NumberPrompt& row : prompts()) {
        SCOPED_TRACE(std::string(row.command) + " " + row.asked);
        ScopedScriptedUi ui;
        ui.inputs.expect(QStringLiteral("abc"));
        ui.inputs.expect(QStringLiteral("1e3"));
        ui.inputs.expect(QStringLiteral(" 12 "));
        ui.messages.expect(QStringLiteral("\"abc\""));
        ui.messages.expect(QStringLiteral("\"1e3\""));
        EXPECT_EQ(row.ask(QStringLiteral("2")).value_or(QStringLiteral("<none>")), QStringLiteral("12"));
        EXPECT_EQ(ui.inputs.asked().size(), 3);
    }
}

} // namespace number_prompts
