#pragma once
// The headless half of the collection choice: the collection chooser of the
// open-base wizard and of the contents book over the subsystem's dialogs,
// and the current collection by key. It answers the chooser it provides.

class Installation;
class SbornikChooser;
class SbornikDialogPort;

SbornikChooser& InstallSbornik(Installation& in, SbornikDialogPort& dialogs);
