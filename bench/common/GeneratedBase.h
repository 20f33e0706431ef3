#pragma once
// Generated bases for the benchmarks: an installation root per profile in
// $TMPDIR/kalmora-bench-openbase/, made on the first run and reused, and a
// window state that opens its first base as the open-base command does.

#include "common/GeneratedInstallation.h"
#include "contents/KnigaPorts.h"
#include "core/SchemaTags.h"
#include "core/TCommonDLL.h"
#include "ground/HandedLater.h"
#include "ground/Installation.h"
#include "ground/MainWindowState.h"
#include "ground/RecordingView.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Controls.h"
#include "openbase/NormBaseList.h"
#include "openbase/TForm1CloseBase.h"
#include "openbase/TForm1IndexFiles.h"
#include "openbase/TForm1OpenBase.h"
#include "platform/base/StoredPath.h"
#include "platform/ui/Feedback.h"
#include "support/StandInPorts.h"
#include "tools/BaseGenerator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace bench_support {

// The window state over the first base of an installation root.
class OpenedBase {
public:
    explicit OpenedBase(const QString& root)
        : held(MakeTForm1(root + QStringLiteral("/bin"))), form(*held), state(PartOf<MainWindowState>(form)),
          regions(PartOf<RegionState>(form)), controls(form, view)
    {
        installSchemaTagProvider();
        StoredPath::setDefaultDriveRoot(root);
        TCommonDLL::SetProgramDir(root + QStringLiteral("/bin"));
        state.Install.InstalDbf = root + QStringLiteral("/SM_R/instal.dbf");
        NormBaseList list;
        m_listed = list.Open(state.Install.InstalDbf, false) && !list.Rows().isEmpty();
        if (m_listed)
            list.SetInstallParams(0, state.Install);
        list.Close();
        world.provide<Navigator>(navigator);
        world.provide<BookViews>(bookViews);
    }
    ~OpenedBase()
    {
        Close();
        StoredPath::clearDriveMap();
    }

    bool Listed() const { return m_listed; }
    // Checks the index files of the base's folders and opens it; 1 opened.
    int Open()
    {
        TForm1IndexFiles index(form);
        const QString folder = StoredPath::resolve(state.Install.PathNB);
        index.CheckIndexFilesInFolder(folder);
        index.CheckIndexFilesInFolder(StoredPath::resolve(folder + QStringLiteral("/ZEN")));
        index.CheckIndexFilesInFolder(StoredPath::resolve(state.Install.PathDop) + QStringLiteral("/DOP"));
        return TForm1OpenBase(form, view, controls, {navigator, chooser}).OpenNormBase(0);
    }
    void Close()
    {
        TForm1CloseBase(form, view, controls).CloseNormBase();
        state.Base.Forget();
    }

    RecordingView view;
    TForm1Ptr held;
    TForm1& form;
    MainWindowState& state;
    RegionState& regions;
    TForm1Controls controls;
    // The views' ports the opening needs, for a world without the views.
    testing_support::StandInNavigator navigator{controls, view};
    testing_support::StandInBookViews bookViews;
    // The book tabs' ports of a world without the views and the collection choice.
    testing_support::StandInSbornikChooser chooser;
    const KnigaPorts kniga{bookViews, navigator, chooser};
    const HandedLater<KnigaPorts> handedKniga{kniga};
    // The subsystems a benchmark installs, as the program does; they go
    // after the base is closed.
    Installation world{form, view, controls};

private:
    bool m_listed = false;
};

// The region of a code in the window's list; the first region for a code it
// lacks (the list not empty).
inline const RegionState::sRayon& regionOf(const TForm1& form, const QString& code)
{
    const std::vector<RegionState::sRayon>& list = PartOf<RegionState>(form).RayonList;
    for (const RegionState::sRayon& r : list)
        if (r.RAYON.trimmed() == code)
            return r;
    return list.front();
}

} // namespace bench_support
