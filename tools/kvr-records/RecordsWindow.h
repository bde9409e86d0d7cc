#pragma once
// A data-entry window of the suite on the data core: applicants (business number, name, address,
// ROC registration date) and their premises (name, address, expiry date), browsed, edited, saved,
// deleted and queried by example through the navigators.

#include "data/THrCore.h"
#include "data/THrServer.h"
#include "data/TUSERMan.h"
#include "window/TfmBase.h"

#include <memory>

class QLabel;
class QTableWidget;
class THCoreDBEdit;
class THCoreDBDateEdit;

// Where the records are and who works on them, from the settings file.
struct RecordsSettings {
    TConnectionSettings connection;
    quint8 rights = 0x0F;

    // [Database] as TConnectionSettings reads it; [User] Rights (0 to 15, bit 0 add, 1 modify,
    // 2 delete, 3 query). The SQLite file defaults to kvr-records.sqlite in the data folder.
    static RecordsSettings read(const QString& path);
};

class TfmRecords : public TfmBase {
    Q_OBJECT
public:
    // Connects, creates the tables on first use and opens the applicants; a failure to connect
    // is raised.
    TfmRecords(const RecordsSettings& settings, const QStringList& arguments, QWidget* parent = nullptr);
    ~TfmRecords() override;

    THrCore* Applicants() const { return m_applicants.get(); }
    THrCore* Premises() const { return m_premises.get(); }
    THCoreNavigator* PremisesNavigator() const { return m_premisesNav; }
    TUSERMan* User() { return &m_user; }

    // The tables, when they are not there yet.
    static void createTables(THrServer& server);

protected:
    void FormCreate() override;

private:
    void buildForm();
    void showPremisesList();
    void showPosition();

    std::unique_ptr<THrServer> m_server;
    TUSERMan m_user;
    std::unique_ptr<THrCore> m_applicants;
    std::unique_ptr<THrCore> m_premises;
    THCoreNavigator* m_premisesNav = nullptr;
    QTableWidget* m_premisesList = nullptr;
    QLabel* m_position = nullptr;
};
