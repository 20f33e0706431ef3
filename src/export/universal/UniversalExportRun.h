#pragma once
// The body of the five universal export commands: the exporter of the kind
// made, the run over the base's tables with the range of the parameters, the
// exporter freed. The file takes its place only when the run is done.

#include "export/nbexport/NbExportRun.h"
#include "export/universal/ExportParams.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace ui {
class Feedback;
}

namespace universal {

// The exporter of a kind: "Единичные расценки", "ГЭСН нормы", "Ресурсы",
// "Ценники ресурсов", "Машины".
std::unique_ptr<nbexport::TBaseNbExport> MakeUniversalExport(nbexport::NbKind kind);

// A zone whose prices are exported (TBaseNbExport::AddZone).
struct UniversalZone {
    QString number, name, region, sourceId;
};

// Where the command stands: the current contents node and the book's
// variant (the range by contents), the zones of the dialog's region and the
// base's filler of the rest of the record (TNbExportRun::fillRecord).
struct UniversalRunPlace {
    QByteArray currentNode;
    std::vector<UniversalZone> zones;
    bool contentsShowsCollections = false;
    std::function<void(const QByteArray& key, nbexport::TBaseNbExport& exporter)> fillRecord;
};

// tablesFolder: the base's ZEN folder; currentKey: the current position as
// stored. Throws EBaseLocExcept with the text to show.
nbexport::NbRunResult RunUniversalExport(nbexport::NbKind kind, const ExportParams& params, const QString& tablesFolder,
                                         char baseType, const QByteArray& currentKey, const QString& file,
                                         ui::Feedback& feedback, const UniversalRunPlace& place = {});

} // namespace universal
