#pragma once
// Where a subsystem must start the work of a later one (the open-base wizard
// runs the region and collection choosers, opening and closing a base tell
// the subsystems that hold something of it), it calls a hook of this table.
// The composition root fills the table through the install functions, tests
// fill what they need; a hook nobody set does nothing (a chooser answers -1).

#include <QString>

#include <functional>
#include <vector>

namespace dbf {
class Table;
}
class WKnigaID;

struct TForm1Hooks {
    // Choosers of the open-base wizard after the base: 1 Next (the state is
    // set), 0 Back, -1 Cancel.
    std::function<int()> SelectRayonDialog;
    std::function<int()> SelectZonaDialog;
    std::function<int()> SelectSbornikDialog;

    // The contents check of the opening (full mode), after the upgrades of
    // the positions and before the tables open: the contents fields of an
    // older base and the binding that comes with them. Unset: nothing.
    std::function<void()> CheckOglavl;

    // Run in order after a base was opened, and before its tables close.
    std::vector<std::function<void()>> BaseOpened;
    std::vector<std::function<void()>> BaseClosing;
    // Run in order at the first activation of the window, after its view
    // settings were read and before a base is opened.
    std::vector<std::function<void()>> FirstActivation;

    // The collection positions view: lists the current collection (the first
    // of the base when none is chosen) and goes to `kod` when it is given. 1.
    std::function<int(const QString& kod)> ShowSbornikPositions;
    // Makes the first collection of the base the current one.
    std::function<void()> LoadSborniki;
    // The refresh of the position card, the AfterScroll and BeforeRefresh
    // handler of O_POZ_Table (the opening attaches it to the table).
    std::function<void(dbf::Table& positions)> O_POZ_TableAfterScroll;

    // The side tabs of the position card, each filled by its subsystem for
    // the position the positions table stands on; unset tabs stay as they are.
    struct CardTabs {
        std::function<void(dbf::Table& positions)> SostavRabot;       // "Состав работ"
        std::function<void(dbf::Table& positions)> BazPop;            // "Базовые поправки"
        std::function<void(dbf::Table& positions)> OglavlPath;        // "Оглавление"
        std::function<void(dbf::Table& positions)> CenaForAllRayons;  // "Цены по всем районам"
        std::function<void(dbf::Table& positions)> ZamenaResurs;      // "Протокол редактирования ресурсов"
    };
    CardTabs Card;
    // Whether the contents tree of book variant 2 is loaded, and whether its
    // selected node is a position (a norm node); unset: not loaded, no node.
    std::function<bool()> KnigaIDActive;
    std::function<bool()> KnigaIDSelectedNorma;
    // Hands a contents tree of book variant 2 the position services it lists
    // positions with (codes, the filter's facts, the closed-rate and
    // representative images); unset: it makes codes itself, shows neither image.
    std::function<void(WKnigaID& kniga)> KnigaIDPositionServices;

    // Position editing. The protocol of a check: ViewProtocolFile shows a
    // protocol file in the protocol window; ShowProtocolFile ends a check
    // without findings (Kalmora/protocol.txt into the check tab and
    // "Проверка успешно закончена."). Unset: nothing is shown.
    std::function<void(const QString& path)> ViewProtocolFile;
    std::function<void()> ShowProtocolFile;
    // The one-line input box TInputBoxDialog1: true on OK with the typed
    // text in value. Unset: false.
    std::function<bool(const QString& caption, const QString& prompt, QString& value)> InputBox;

    static int Run(const std::function<int()>& chooser) { return chooser ? chooser() : -1; }
    static void RunAll(const std::vector<std::function<void()>>& hooks)
    {
        for (const auto& h : hooks)
            if (h)
                h();
    }
};
