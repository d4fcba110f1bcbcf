// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/storage/savedserver.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

// Stores the chosen server address and its plain-HTTP permission as two keys of one INI file.
// `load` accepts only a valid http or https URL with a host, so a missing or damaged address looks
// like no choice at all.
SavedServer::SavedServer(QString filePath) : m_path(std::move(filePath))
{
    if (m_path.isEmpty())
        m_path = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                     .filePath(u"ovra/server.conf"_s);
}

std::optional<SavedServer::Choice> SavedServer::load() const
{
    const QSettings file(m_path, QSettings::IniFormat);
    const QUrl url(file.value(u"server/url"_s).toString(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || (url.scheme() != u"http"_s && url.scheme() != u"https"_s))
        return std::nullopt;
    return Choice{url, file.value(u"server/unencrypted_allowed"_s).toBool()};
}

bool SavedServer::save(const Choice &choice)
{
    QSettings file(m_path, QSettings::IniFormat);
    file.setValue(u"server/url"_s, choice.url.toString());
    file.setValue(u"server/unencrypted_allowed"_s, choice.unencryptedAllowed);
    // Writes at once, so the status below covers this save and not an earlier state.
    file.sync();
    return file.status() == QSettings::NoError;
}
