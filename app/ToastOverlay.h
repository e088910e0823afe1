#pragma once
// Where the desktop Java part's toasts are shown: the shell's overlay, or the log until it has one.

#include <functional>
#include <string>

namespace app {

using ToastSink = std::function<void(const std::string& text)>;
// An empty sink sends toasts to the log.
void setToastSink(ToastSink sink);
void showToast(const std::string& text);

} // namespace app
