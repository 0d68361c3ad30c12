#pragma once
// Program-wide values shared by the windows of one program: the one database
// connection, the connection settings read at start-up, the configuration read
// by the main window, and the logged-in nurse.
#include "platform/db/Connection.h"
#include <QDate>
#include <QString>

namespace ward::shell {

// The program's one connection; every statement of the program runs on it.
inline db::ConnectionPtr MainConnection;

inline QString ConnServerName;
inline QString ConnDatabaseName;
inline QString ConnUserName;
inline QString ConnPassword;

inline QDate ServerDate;
inline QString AppCompanyName;
inline QString AppLetterHeadFooter;

inline qint16 CurrentUserCode = 0;
inline QString CurrentUserName;

inline double MainWindowWidth = 0; // twips, at the main window's first activation
inline double MainWindowHeight = 0;

// The main connection, or a clear error when start-up has not made one.
db::Connection& mainConnection();

} // namespace ward::shell
