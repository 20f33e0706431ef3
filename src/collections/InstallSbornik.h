#pragma once
// The headless half of the collection choice: the collection chooser of the
// open-base wizard and of the contents book over the subsystem's dialogs,
// and the current collection by key.

class Installation;
class SbornikDialogPort;

void InstallSbornik(Installation& in, SbornikDialogPort& dialogs);
