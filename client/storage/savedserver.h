// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

#include <optional>

/// The server the user chose, kept in a small file of its own beside the cache rather than in it:
/// logging out empties the cache, and the next sign-in still goes to the same server.
class SavedServer
{
public:
    struct Choice
    {
        QUrl url;
        /// The user allowed plain HTTP to this address beyond the local network.
        bool unencryptedAllowed = false;
        friend bool operator==(const Choice &, const Choice &) = default;
    };

    /// `filePath` empty: `server.conf` in the user's configuration folder for ovra.
    explicit SavedServer(QString filePath = {});

    std::optional<Choice> load() const;
    /// False when the file cannot be written.
    bool save(const Choice &choice);
    QString filePath() const { return m_path; }

private:
    QString m_path;
};
