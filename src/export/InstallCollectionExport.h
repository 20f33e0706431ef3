#pragma once
// The headless half of the export's install: the runs of the port
// CollectionExports over the export's dialogs.

class CollectionExports;
class Installation;

namespace ImpEx {
class ExportDialogPort;
}

// Provides CollectionExports and answers them; the dialogs live as long as the installation.
CollectionExports& InstallCollectionExport(Installation& in, ImpEx::ExportDialogPort& dialogs);
