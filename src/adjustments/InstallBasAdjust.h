#pragma once
// The headless half of the base adjustments: the card's tab "Базовые
// поправки", filled while it is the page shown.

class Installation;

void InstallBasAdjust(Installation& in);
