#pragma once

namespace Halden {

// Sends the log to the browser's console: one console call per line, with
// the colour tags as console styles instead of ANSI codes.
void InstallWebConsole();

}  // namespace Halden
