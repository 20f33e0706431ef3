#include "export/universal/UniversalExportRun.h"

#include "export/universal/UniversalNbExport.h"

namespace universal {

std::unique_ptr<nbexport::TBaseNbExport> MakeUniversalExport(nbexport::NbKind kind)
{
    switch (kind) {
    case nbexport::NbKind::SingleNorm:
        return std::make_unique<TUniversalNbExportSingleNorm>();
    case nbexport::NbKind::Gesn:
        return std::make_unique<TUniversalNbExportGesn>();
    case nbexport::NbKind::Res:
        return std::make_unique<TUniversalNbExportRes>();
    case nbexport::NbKind::ResPrice:
        return std::make_unique<TUniversalNbExportResPrice>();
    case nbexport::NbKind::Machine:
        return std::make_unique<TUniversalNbExportMachine>();
    }
    return nullptr;
}

nbexport::NbRunResult RunUniversalExport(nbexport::NbKind kind, const ExportParams& params, const QString& tablesFolder,
                                         char baseType, const QByteArray& currentKey, const QString& file,
                                         ui::Feedback& feedback, const UniversalRunPlace& place)
{
    nbexport::TNbExportRun run;
    run.tablesFolder = tablesFolder;
    run.baseType = baseType;
    run.range = nbexport::NbRange(params.RangeChoice());
    run.kind = kind;
    run.currentKey = currentKey;
    run.currentNode = place.currentNode;
    run.contentsShowsCollections = place.contentsShowsCollections;
    run.fillRecord = place.fillRecord;
    run.korzinaResurs = params.korzinaResurs;
    run.zayavkaResurs = params.zayavkaResurs;
    run.target = file;
    run.singleFile = true;
    std::unique_ptr<nbexport::TBaseNbExport> exporter = MakeUniversalExport(kind);
    for (const UniversalZone& z : place.zones)
        exporter->AddZone(z.number, z.name, z.region, z.sourceId);
    return nbexport::RunNbExport(run, *exporter, feedback);
}

} // namespace universal
