#pragma once

#include <QString>
#include <string_view>

namespace content {

// The content keeps its texts as UTF-8; the window and the tests read them as QString.
inline QString toQString(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

} // namespace content
