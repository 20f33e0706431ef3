/*
 * Drives a report action through its host and turns its failures into message boxes. The two free
 * functions load, work and unload within one call by way of WithReportAction, while
 * CcReportCreator keeps the loaded action between Prepare and any number of Output calls until
 * Clear. In both, the action's document file is the sign that preparation succeeded: outputs are
 * made only while it exists, and it is removed at the end.
 */
#include "reports/library/ReportBridge.h"

#include "core/CStr.h"
#include "core/iReportElement.h"
#include "platform/ui/MessageService.h"

#include <QFile>

#include <functional>

namespace {

using namespace report_messages;

void Show(const QString& message)
{
    ui::messageBox(message, kCaption, ui::MsgButtons::Ok, ui::MsgIcon::Error);
}

void RemoveFile(const QString& path)
{
    if (!path.isEmpty() && QFile::exists(path))
        QFile::remove(path);
}

bool FileExists(const QString& path)
{
    return !path.isEmpty() && QFile::exists(path);
}

// How far loading got, so that Unload undoes just the steps that succeeded.
struct Loaded {
    bool library = false;
    bool pool = false;
    iReportAction* object = nullptr;
};

// Loads the library and creates the action; the message of the step that
// failed, or the empty text.
QString Load(ReportActionHost& host, const QString& libraryPath, Loaded& loaded)
{
    // Each result is stored in loaded before the next step is tried, so an early return still
    // tells Unload what to release.
    loaded.library = host.Load(libraryPath);
    if (!loaded.library)
        return kNoLibrary;
    if (!host.HasFactoryPool())
        return kNoEntry;
    loaded.pool = host.GetFactoryPool();
    if (!loaded.pool)
        return kNoPool;
    loaded.object = host.CreateObject(0, "CcReportAction");
    return loaded.object ? QString() : kNoAction;
}

// Goes in the reverse order of Load: the object before the library it came from. With a pool but
// no object ReleaseObject receives nullptr, which the host has to accept.
void Unload(ReportActionHost& host, const Loaded& loaded)
{
    if (loaded.pool)
        host.ReleaseObject(loaded.object);
    if (loaded.library)
        host.Unload();
}

// A list run without a naming attribute, or with a null tree, uses the default name for the
// output.
QString OutputName(iReportElement* element, const QString& nameAttribute, const QString& defaultName)
{
    if (nameAttribute.isEmpty() || !element)
        return defaultName;
    // The converted name is a temporary that lives to the end of this full expression, long enough
    // for GetAttribute to read it.
    return Str::CStr::fromAnsi(QByteArrayView(element->GetAttribute(Str::CStr(nameAttribute).toAnsi().constData())));
}

// Loads the library, hands its action to work and unloads it again; false,
// after the box of what failed, when it did not load or work threw (which
// leaves no work file behind).
bool WithReportAction(ReportActionHost& host, const QString& library, const std::function<void(iReportAction&)>& work)
{
    Loaded loaded;
    QString message = Load(host, library, loaded);
    bool done = false;
    if (loaded.object) {
        // Nothing may leave the bridge as an exception, so whatever work throws becomes one
        // general message. The file is removed here, while the object that knows its path still
        // exists.
        try {
            work(*loaded.object);
            done = true;
        } catch (...) {
            message = kOutputFailed;
            RemoveFile(loaded.object->GetDocumentFile());
        }
    }
    // Comes before the box, so the action is already released while the user reads the message.
    Unload(host, loaded);
    if (!done)
        Show(message);
    return done;
}

} // namespace

bool CreateReportFromDLL(ReportActionHost& host, iReportElement* root, const ReportFolders& f)
{
    if (!root) {
        Show(kNoData);
        return false;
    }
    return WithReportAction(host, f.library, [&](iReportAction& action) {
        action.Run(root, f.templates, f.templateName, f.ini, f.out, f.second);
        // A run leaves no empty work file either.
        RemoveFile(action.GetDocumentFile());
    });
}

bool CreateReportsFromDLL(ReportActionHost& host, const std::vector<iReportElement*>& roots, const ReportFolders& f)
{
    if (roots.empty() || !roots.front()) {
        Show(kNoData);
        return false;
    }
    // One tree needs no naming attribute and no prepared action, so it goes the way of a single
    // run.
    if (roots.size() == 1)
        return CreateReportFromDLL(host, roots.front(), f);
    return WithReportAction(host, f.library, [&](iReportAction& action) {
        // The action is prepared once with the first tree; the loop then outputs every tree, the
        // first included.
        action.Prepare(roots.front(), f.templates, f.templateName, f.ini, f.out, f.second);
        const QString document = action.GetDocumentFile();
        const QString defaultName = action.GetDefaultName();
        const QString nameAttribute = action.GetNameAttribute();
        if (FileExists(document)) {
            // Only the first tree was checked for null; OutputName also takes a null one and gives
            // it the default name.
            for (iReportElement* tree : roots) {
                action.SetElement(tree);
                action.Output(tree, document, 0, OutputName(tree, nameAttribute, defaultName), 0);
            }
            RemoveFile(document);
        }
    });
}

bool CcReportCreator::Prepare(iReportElement* element, const ReportFolders& f)
{
    // Releases the action and the file of an earlier Prepare, so one creator can be prepared again
    // and again.
    Clear();
    if (!element) {
        Show(kNoData);
        return false;
    }
    Loaded loaded;
    QString message = Load(m_host, f.library, loaded);
    // Moved into the members before the action is called, so that Clear or the destructor can
    // release them even when its Prepare throws.
    m_loaded = loaded.library;
    m_pool = loaded.pool;
    m_object = loaded.object;
    bool done = false;
    if (m_object) {
        try {
            m_object->Prepare(element, f.templates, f.templateName, f.ini, f.out, f.second);
            m_documentFile = m_object->GetDocumentFile();
            m_defaultName = m_object->GetDefaultName();
            m_nameAttribute = m_object->GetNameAttribute();
            done = true;
        } catch (...) {
            message = kOutputFailed;
        }
    }
    if (!done)
        Show(message);
    return done && FileExists(m_documentFile);
}

bool CcReportCreator::Output(iReportElement* element)
{
    // This text stands when there is no action or its document file is gone; a throw from the
    // action replaces it. The action stays loaded either way, so a later Output may still be
    // tried.
    QString message = kNotPrepared;
    bool done = false;
    if (m_object && FileExists(m_documentFile)) {
        try {
            m_object->SetElement(element);
            m_object->Output(element, m_documentFile, 0, OutputName(element, m_nameAttribute, m_defaultName), 0);
            done = true;
        } catch (...) {
            message = kOutputFailed;
        }
    }
    if (!done)
        Show(message);
    return done;
}

// Releases the object, then the library, then the work file, and resets the members to their
// starting state. A second call, such as the destructor's after an explicit Clear, therefore finds
// nothing to do.
void CcReportCreator::Clear()
{
    if (m_pool && m_object)
        m_host.ReleaseObject(m_object);
    if (m_loaded)
        m_host.Unload();
    m_loaded = m_pool = false;
    m_object = nullptr;
    RemoveFile(m_documentFile);
    m_documentFile.clear();
    m_defaultName.clear();
    m_nameAttribute.clear();
}
