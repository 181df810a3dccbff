#pragma once

#include <QString>

// A record's kind field: a points game (its link has the velojf:// scheme) or an ordinary one.
enum RecordKind : int { PointsGame = 0, OrdinaryGame = 1 };

// A game as a link names it and a list keeps it: one record line is name|id|address|kind.
struct Record {
    QString name; // escaped as the portal escapes names (%uXXXX)
    QString id;
    QString address;
    RecordKind kind = OrdinaryGame;

    friend bool operator==(const Record &a, const Record &b)
    {
        return a.name == b.name && a.id == b.id && a.address == b.address && a.kind == b.kind;
    }
};
