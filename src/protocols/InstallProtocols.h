#pragma once
// The headless half of the protocols: showing a protocol the commands wrote
// (Protocols) over the protocol windows of the subsystem's dialogs; a code
// chosen in the protocol window is gone to with a bookmark to come back to.

#include <functional>

class Installation;
class Navigator;
class ProtocolDialogPort;

// navigator goes to a code chosen in a protocol; viewGrid shows a kind of
// the finding lists and goes to the chosen code.
void InstallProtocols(Installation& in, Navigator& navigator, ProtocolDialogPort& dialogs,
                      std::function<void(int kind)> viewGrid = {});
