// Every gauge header of the module, in Linkage order.
#pragma once

#include "gauge_header.h"

extern NamedGaugeHeader adi1_gauge;
extern NamedGaugeHeader adi2_gauge;
extern NamedGaugeHeader hsi1_gauge;
extern NamedGaugeHeader hsi2_gauge;
extern NamedGaugeHeader coord1_gauge;
extern NamedGaugeHeader coord2_gauge;
extern NamedGaugeHeader rmi_gauge;
