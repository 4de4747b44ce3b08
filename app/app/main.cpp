#include "app/app/application.h"

int main(int argc, char** argv) { return nimbril::runApplication(argc, argv); }
