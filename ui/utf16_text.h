#pragma once

#include <QString>
#include <string>
#include <string_view>

// The core speaks UTF-8; Qt speaks UTF-16. These two are the only crossing.
inline std::string ToUtf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

inline QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
