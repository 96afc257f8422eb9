#include "lang/GUILang.h"

const char *const PartnerLinkKey = "Discover more apps from our partner Orvalen at orvalen.com";
