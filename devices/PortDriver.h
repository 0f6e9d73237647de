#pragma once
#include <QString>

// Control of the port-access driver. Linux grants port access per process
// (ioperm), so there is no driver to install; the steps only note their state.
class TNT40 {
 public:
  QString ProgrammOrdner;
  QString DienstName = "gwiopm";

  bool OpenSCM() { return true; }
  void CloseSCM() {}
  bool Install(const QString& driverFile = QString()) { return true; }
  bool Start() { return true; }
  bool Stop() { return true; }
  bool Remove() { return true; }
};

TNT40& PortDriver();
