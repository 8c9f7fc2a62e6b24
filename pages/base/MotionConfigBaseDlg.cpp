/*
 * Acquires the store interface at construction and releases that reference at destruction.
 */
#include "MotionConfigBaseDlg.h"

CMotionConfigBaseDlg::CMotionConfigBaseDlg() : m_pConfig(AcquireMotionConfiguration()) {}

CMotionConfigBaseDlg::~CMotionConfigBaseDlg() {
  if (m_pConfig) m_pConfig->Release();
}
