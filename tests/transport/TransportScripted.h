#pragma once
// The dialogs of the transport commands answered from scripts, and the
// material fields of demo base G set and read by their names.

#include "basefiles/TForm1CenaWriter.h"
#include "basefiles/TForm1Normativ.h"
#include "ground/RegionState.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/TagScope.h"
#include "transport/TransportCalcSettings.h"
#include "transport/TransportDialogPort.h"
#include "undo/RunCommand.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

class TForm1;

namespace transport_test {

class ScriptedTransportDialogs final : public TransportDialogPort {
public:
    bool runTransportCalcBook(QString& number, bool apply) override
    {
        books << apply;
        if (!book)
            return false;
        number = *book;
        return true;
    }
    bool runTransportCalcSetting(transport::TransportCalcSettings& s) override
    {
        shown.push_back(s);
        if (!settings)
            return false;
        s = *settings;
        return true;
    }
    std::vector<RegionState::sRayon> runSelectRayonsDialog(const QString&) override
    {
        ++regionChoices;
        return regions;
    }

    std::optional<QString> book;                              // the number applied; none: closed
    std::optional<transport::TransportCalcSettings> settings; // none: "Отменить"
    std::vector<RegionState::sRayon> regions;                 // empty: cancelled
    QList<bool> books;                                        // the apply switch of each showing
    std::vector<transport::TransportCalcSettings> shown;      // what the settings dialog was given
    int regionChoices = 0;
};

// The window's materials price file.
inline dbf::Table& materials(TForm1& form)
{
    return *TForm1Normativ(form).PriceTable('c');
}

// Fields of a material's row as texts: packed fields take the packed form.
inline void setFields(TForm1& form, const PositionKey& key, const std::vector<std::pair<QByteArray, QString>>& fields)
{
    ASSERT_TRUE(RunCommand(form, QStringLiteral("set"), [&] {
        dbf::Table& t = materials(form);
        TagScope tag(t, QStringLiteral("TSTP_IND"));
        ASSERT_TRUE(t.FindKey({key.tip, key.sbor, key.tabl, key.poz}));
        t.Edit();
        for (const auto& [name, text] : fields) {
            dbf::Field& f = t.FieldByName(QLatin1String(name));
            const bool packed = name.contains("_R") || name == "STORE_PRC";
            f.SetAsString(packed ? TForm1CenaWriter(form).PackFieldText(text, 2 * f.Size()) : CodePage::toOem(text));
        }
        t.Post();
    }));
}

} // namespace transport_test
