// Second base class of the pages that use the configuration store: holds the
// page's store interface for its lifetime.
#pragma once

#include "MotionConfiguration.h"
#include "StoreAccess.h"

class CMotionConfigBaseDlg {
public:
  CMotionConfigBaseDlg();
  virtual ~CMotionConfigBaseDlg();
  CMotionConfigBaseDlg(const CMotionConfigBaseDlg&) = delete;
  CMotionConfigBaseDlg& operator=(const CMotionConfigBaseDlg&) = delete;

protected:
  // Every store call goes through here: with no store it fails safely.
  StoreAccess Store() const { return StoreAccess(m_pConfig); }

private:
  IMotionConfiguration* m_pConfig;  // null when the init library gave no store
};
