#pragma once

#include "shell/desktop_services.h"

#include <QList>
#include <QStringList>

// Stand-ins for the desktop services that record what the program asked for.

class RecordingMessages final : public Messages {
public:
    void showError(const QString& text) override { errors << text; }
    bool askYesNo(const QString& text) override
    {
        questions << text;
        return answers.isEmpty() ? false : answers.takeFirst();
    }

    QStringList errors;
    QStringList questions;
    // The answers to give, in order; No once they run out.
    QList<bool> answers;
};

class RecordingWebOpener final : public WebOpener {
public:
    void openUrl(const QUrl& url) override { opened << url; }
    QList<QUrl> opened;
};

class RecordingSaveFileChooser final : public SaveFileChooser {
public:
    struct Request {
        QString dialogName;
        QString folder;
        QString filter;
        QString defaultSuffix;
    };
    QString chooseSaveFile(const QString& dialogName, const QString& folder, const QString& filter,
                           const QString& defaultSuffix) override
    {
        requests.append({dialogName, folder, filter, defaultSuffix});
        return answer;
    }

    QList<Request> requests;
    // The file name to return; empty acts as Cancel.
    QString answer;
};

// All recording services together, and the DesktopServices that refer to them.
struct RecordingServices {
    RecordingMessages messages;
    RecordingWebOpener web;
    RecordingSaveFileChooser saveChooser;

    DesktopServices services() { return {messages, web, saveChooser}; }
};
