#pragma once
// Generated bases for the benchmarks: an installation root per profile in
// $TMPDIR/kalmora-bench-openbase/, made on the first run and reused, and a
// window state that opens its first base as the open-base command does.

#include "common/GeneratedInstallation.h"
#include "core/SchemaTags.h"
#include "core/TCommonDLL.h"
#include "ground/Installation.h"
#include "ground/RecordingView.h"
#include "ground/TForm1.h"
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
    explicit OpenedBase(const QString& root) : form(root + QStringLiteral("/bin")), controls(form, view)
    {
        installSchemaTagProvider();
        StoredPath::setDefaultDriveRoot(root);
        TCommonDLL::SetProgramDir(root + QStringLiteral("/bin"));
        form.Install.InstalDbf = root + QStringLiteral("/SM_R/instal.dbf");
        NormBaseList list;
        m_listed = list.Open(form.Install.InstalDbf, false) && !list.Rows().isEmpty();
        if (m_listed)
            list.SetInstallParams(0, form.Install);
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
        const QString folder = StoredPath::resolve(form.Install.PathNB);
        index.CheckIndexFilesInFolder(folder);
        index.CheckIndexFilesInFolder(StoredPath::resolve(folder + QStringLiteral("/ZEN")));
        index.CheckIndexFilesInFolder(StoredPath::resolve(form.Install.PathDop) + QStringLiteral("/DOP"));
        return TForm1OpenBase(form, view, controls).OpenNormBase(0);
    }
    void Close()
    {
        TForm1CloseBase(form, view, controls).CloseNormBase();
        form.Base.Forget();
    }

    RecordingView view;
    TForm1 form;
    TForm1Controls controls;
    // The views' ports the opening needs, for a world without the views.
    testing_support::StandInNavigator navigator{controls, view};
    testing_support::StandInBookViews bookViews;
    // The subsystems a benchmark installs, as the program does; they go
    // after the base is closed.
    Installation world{form, view, controls};

private:
    bool m_listed = false;
};

// The region of a code in the window's list; the first region for a code it
// lacks (the list not empty).
inline const TForm1::sRayon& regionOf(const TForm1& form, const QString& code)
{
    for (const TForm1::sRayon& r : form.RayonList)
        if (r.RAYON.trimmed() == code)
            return r;
    return form.RayonList.front();
}

} // namespace bench_support
