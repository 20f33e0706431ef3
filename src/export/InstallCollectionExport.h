#pragma once
// The headless half of the export's install: the runs of the port
// CollectionExports over the export's dialogs.

class Installation;

namespace ImpEx {
class ExportDialogPort;
}

// Provides CollectionExports; the dialogs live as long as the installation.
void InstallCollectionExport(Installation& in, ImpEx::ExportDialogPort& dialogs);
