/* The yardstick for start-up: an empty SDL2 program that opens a window, clears it, shows the frame,
 * prints "frame 1" as the game does with --trace-frames, and quits. */
#include <SDL.h>
#include <stdio.h>

int main(int argc, char** argv) {
    (void)argc, (void)argv;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "yardstick: %s\n", SDL_GetError());
        return 2;
    }
    SDL_Window* window =
        SDL_CreateWindow("Yardstick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : NULL;
    if (!renderer) {
        fprintf(stderr, "yardstick: %s\n", SDL_GetError());
        SDL_Quit();
        return 2;
    }
    SDL_SetRenderDrawColor(renderer, 40, 60, 120, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    printf("frame 1\n");
    fflush(stdout);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
