#pragma once
// The standard exception box: the message of an exception that reached the
// application (EAbort silently), ended by a full stop, under the
// application's title.

#include <exception>

void ShowStandardException(std::exception_ptr error);
