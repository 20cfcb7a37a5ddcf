#include <iostream>

int main() {
    std::cout << "No scene is registered." << std::endl;
    return 0;
}
