#pragma once
// The signed-on user as the data layer sees it: a rights byte and whoever must hear when it
// changes. Cores and data sets test the byte before each step; navigators hide what it forbids.

#include <QObject>
#include <QtGlobal>

class TUSERMan : public QObject {
    Q_OBJECT
public:
    enum Right : quint8 { Add = 0x01, Modify = 0x02, Delete = 0x04, Query = 0x08 };

    using QObject::QObject;

    // Every right at creation.
    quint8 Rights() const { return m_rights; }
    void setRights(quint8 rights) {
        rights &= 0x0F;
        if (rights == m_rights) return;
        m_rights = rights;
        emit rightsChanged();
    }

    bool CanAdd() const { return m_rights & Add; }
    bool CanModify() const { return m_rights & Modify; }
    bool CanDelete() const { return m_rights & Delete; }
    bool CanQuery() const { return m_rights & Query; }

signals:
    void rightsChanged();

private:
    quint8 m_rights = 0x0F;
};
