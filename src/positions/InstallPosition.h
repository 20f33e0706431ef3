#pragma once
// The headless half of the position display: the services the contents tree
// lists positions with, and the display's own handles let go of when the
// base closes.

class Installation;

void InstallPosition(Installation& in);
